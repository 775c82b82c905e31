// Every loading card's tip, in Arabic and in English, fits its caption at the caption's full size,
// laid out by the text module the windowed platform draws with.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/scenes/LoadingScene.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/ScenesManager.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/sdl/text/FontLibrary.h"
#include "platform/sdl/text/TextLayout.h"

namespace {

using Languages = LanguagesManager::LanguageTags;

class LoadingTips : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts = sdlplatform::FontLibrary::Open(sdlplatform::FontFamilies{}, error);
        if (fonts == nullptr) GTEST_SKIP() << "no fonts: " << error;
        LanguagesManager::ResetInstanceForTests();
        LanguagesManager::SetServices(&settings, &resources);
        // Built without running a frame: only the widgets are looked at.
        BuildLoadingScene(h.GetEngine().ActiveScene());
    }
    void TearDown() override {
        LanguagesManager::ResetInstanceForTests();
        LanguagesManager::SetServices(nullptr, nullptr);
        engine::Registry::Instance().ResetForTests();
    }

    engine::SettingsStore settings;
    engine::Resources resources{{PARCELORA_ASSETS_DIR}};
    engine::HeadlessHarness h;
    std::unique_ptr<sdlplatform::FontLibrary> fonts;
};

TEST_F(LoadingTips, EveryTipFitsItsCardInBothLanguages) {
    sdlplatform::TextLayout layout(*fonts);
    std::set<std::string> keys;
    for (const Languages language : {Languages::Arb, Languages::Eng}) {
        LanguagesManager& manager = LanguagesManager::Instance();
        manager.ChangeLanguage(static_cast<std::uint8_t>(language), false);
        manager.ChangeSceneStringDic(static_cast<std::uint8_t>(ScenesManager::SceneTags::LoadingScene));
        int captions = 0;
        for (TMPTextSetter* tip : h.GetEngine().FindComponentsOfType<TMPTextSetter>(true)) {
            if (tip->Object().name != "Caption") continue;
            ++captions;
            const std::string& key = tip->GetKeyName();
            SCOPED_TRACE(key + (language == Languages::Arb ? " in Arabic" : " in English"));
            keys.insert(key);
            const std::string text = manager.GetString(key);
            ASSERT_FALSE(text.empty());
            EXPECT_NE(key, "Share_General") << "a tip of its own, not the share sentence";

            engine::Rect box;
            ASSERT_TRUE(engine::RectTransform::ScreenRectOf(tip->Object(), box));
            const auto* shown = tip->Object().GetComponent<engine::Text>();
            sdlplatform::TextLayoutRequest request;
            request.text = text;
            request.fontSize = shown->fontSize;
            request.boxWidth = box.width;
            request.boxHeight = box.height;
            request.wrap = true;
            request.rightToLeft = language == Languages::Arb;
            request.forceShaping = language == Languages::Arb;
            const auto laidOut = layout.Layout(request);
            EXPECT_TRUE(laidOut->fits) << "\"" << text << "\" needs " << laidOut->lines.size() << " lines, "
                                       << laidOut->height << " px of " << box.height;
        }
        EXPECT_EQ(captions, 7);
    }
    EXPECT_EQ(keys.size(), 7u) << "one tip per card";
}

}  // namespace
