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
#include "tests/app/scenes/text/SceneTextFixture.h"

namespace {

using Languages = LanguagesManager::LanguageTags;

class LoadingTips : public SceneTextFixture {
protected:
    void SetUp() override {
        SceneTextFixture::SetUp();
        // GTEST_SKIP in the base SetUp only returns from that function, so without this check the
        // scene would still be built when no fonts are installed.
        if (IsSkipped()) return;
        // Built without running a frame: only the widgets are looked at.
        BuildLoadingScene(h.GetEngine().ActiveScene());
    }

    engine::HeadlessHarness h;
};

TEST_F(LoadingTips, EveryTipFitsItsCardInBothLanguages) {
    // Collects keys over both languages. The scene is built once, so the second pass meets the
    // same captions and adds nothing; two cards sharing a key would leave fewer than seven.
    std::set<std::string> keys;
    for (const Languages language : {Languages::Arb, Languages::Eng}) {
        LanguagesManager& manager = LanguagesManager::Instance();
        manager.ChangeLanguage(static_cast<std::uint8_t>(language), false);
        manager.ChangeSceneStringDic(static_cast<std::uint8_t>(ScenesManager::SceneTags::LoadingScene));
        int captions = 0;
        // Each pass changes only the manager's language and strings. The text is asked from the
        // manager by key, because no frame runs to put it into the widget.
        for (TMPTextSetter* tip : h.GetEngine().FindComponentsOfType<TMPTextSetter>(true)) {
            if (tip->Object().name != "Caption") continue;
            ++captions;
            const std::string& key = tip->GetKeyName();
            SCOPED_TRACE(key + (language == Languages::Arb ? " in Arabic" : " in English"));
            keys.insert(key);
            const std::string text = manager.GetString(key);
            // An empty text would fit any box, so a missing translation has to fail before the
            // fitting check.
            ASSERT_FALSE(text.empty());
            EXPECT_NE(key, "Share_General") << "a tip of its own, not the share sentence";

            engine::Rect box;
            ASSERT_TRUE(engine::RectTransform::ScreenRectOf(tip->Object(), box));
            const auto* shown = tip->Object().GetComponent<engine::Text>();
            EXPECT_TRUE(Fits(text, box, shown->fontSize, true, language == Languages::Arb));
        }
        // Keeps the loop from passing when the captions are renamed and nothing matches.
        EXPECT_EQ(captions, 7);
    }
    EXPECT_EQ(keys.size(), 7u) << "one tip per card";
}

}  // namespace
