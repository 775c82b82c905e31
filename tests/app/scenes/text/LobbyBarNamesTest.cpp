// The names on the lobby's bottom bar (profile, shop, leaderboard) fit their buttons at the one size
// they share, in Arabic and in English, so none is drawn smaller than its neighbours.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/lobby/MainRoomScene.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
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

class LobbyBarNames : public SceneTextFixture {};

TEST_F(LobbyBarNames, EveryNameFitsItsButtonAtTheSizeTheyShare) {
    for (const Languages language : {Languages::Arb, Languages::Eng}) {
        const bool arabic = language == Languages::Arb;
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        LanguagesManager& manager = LanguagesManager::Instance();
        manager.ChangeLanguage(static_cast<std::uint8_t>(language), false);
        manager.ChangeSceneStringDic(static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
        // Built without running a frame: only the widgets are looked at.
        engine::HeadlessHarness h;
        BuildMainRoomScene(h.GetEngine().ActiveScene());
        float sharedSize = 0;
        int names = 0;
        for (TMPTextSetter* name : h.GetEngine().FindComponentsOfType<TMPTextSetter>(true)) {
            const engine::SceneObject* button = name->Object().Parent();
            if (name->Object().name != "Txt" || button == nullptr ||
                (button->name != "btnProfile" && button->name != "btnShop" &&
                 button->name != "btnLeaderboard"))
                continue;
            ++names;
            SCOPED_TRACE(button->name);
            const auto* shown = name->Object().GetComponent<engine::Text>();
            if (sharedSize == 0) sharedSize = shown->fontSize;
            EXPECT_EQ(shown->fontSize, sharedSize);
            engine::Rect box;
            ASSERT_TRUE(engine::RectTransform::ScreenRectOf(name->Object(), box));
            EXPECT_TRUE(Fits(manager.GetString(name->GetKeyName()), box, shown->fontSize, false, arabic));
        }
        EXPECT_EQ(names, 3);
    }
}

}  // namespace
