// Labels of the lobby that stand side by side come out at one size, in Arabic and in English: the
// names on the bottom bar (profile, shop, leaderboard) and the row names of a room card.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
#include "game/lobby/RoomCardCtrl.h"
#include "game/shell/ScenesManager.h"
#include "platform/headless/HeadlessHarness.h"
#include "tests/app/scenes/text/SceneTextFixture.h"

namespace {

using Languages = LanguagesManager::LanguageTags;

class LobbyLabelSizes : public SceneTextFixture {
protected:
    // `check` on the lobby scene built in Arabic, then in English, without running a frame: only the
    // widgets are looked at.
    static void InEachLanguage(
        const std::function<void(engine::Engine&, LanguagesManager&, bool arabic)>& check) {
        for (const Languages language : {Languages::Arb, Languages::Eng}) {
            const bool arabic = language == Languages::Arb;
            SCOPED_TRACE(arabic ? "Arabic" : "English");
            LanguagesManager& manager = LanguagesManager::Instance();
            manager.ChangeLanguage(static_cast<std::uint8_t>(language), false);
            manager.ChangeSceneStringDic(static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
            engine::HeadlessHarness h;
            BuildMainRoomScene(h.GetEngine().ActiveScene());
            check(h.GetEngine(), manager, arabic);
        }
    }

    // The size the renderer fits the text to its box at.
    float FittedSize(const engine::Text& text, const engine::Rect& box, bool arabic) {
        sdlplatform::TextLayout layout(*fonts);
        sdlplatform::TextLayoutRequest request = Request(text.text, box, text.fontSize, text.wrap, arabic);
        request.autoSize = text.autoSize;
        request.fontSizeMin = text.fontSizeMin;
        request.fontSizeMax = text.fontSizeMax;
        return layout.Layout(request)->fontSize;
    }
};

TEST_F(LobbyLabelSizes, EveryBottomBarNameFitsItsButtonAtTheSizeTheyShare) {
    InEachLanguage([&](engine::Engine& engine, LanguagesManager& manager, bool arabic) {
        float sharedSize = 0;
        int names = 0;
        for (TMPTextSetter* name : engine.FindComponentsOfType<TMPTextSetter>(true)) {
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
    });
}

// Each room card (the joined room's and the room list's) fits its row names to sizes within 15 % of
// one another: a long name ("Room number") is not drawn smaller than the short ones beside it.
TEST_F(LobbyLabelSizes, TheRowNamesOfARoomCardComeOutAtOneSize) {
    InEachLanguage([&](engine::Engine& engine, LanguagesManager& manager, bool arabic) {
        int cards = 0;
        for (RoomCardCtrl* cardCtrl : engine.FindComponentsOfType<RoomCardCtrl>(true)) {
            engine::SceneObject* card = &cardCtrl->Object();
            ++cards;
            SCOPED_TRACE(card->Path());
            float smallest = 1e9f;
            float largest = 0;
            int rows = 0;
            for (engine::SceneObject& row : card->Children()) {
                engine::SceneObject* key = row.Find("Key");
                if (key == nullptr) continue;
                ++rows;
                auto* text = key->GetComponent<engine::Text>();
                text->text = manager.GetString(key->GetComponent<TMPTextSetter>()->GetKeyName());
                engine::Rect box;
                ASSERT_TRUE(engine::RectTransform::ScreenRectOf(*key, box));
                const float size = FittedSize(*text, box, arabic);
                smallest = std::min(smallest, size);
                largest = std::max(largest, size);
            }
            EXPECT_EQ(rows, 5);
            EXPECT_GE(smallest, 0.85f * largest) << "row names fitted from " << smallest << " to " << largest;
        }
        EXPECT_GE(cards, 2);
    });
}

}  // namespace
