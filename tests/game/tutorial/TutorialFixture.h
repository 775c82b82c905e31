#pragma once
// The tutorial scene on a headless engine, reached from the start scene as the lobby's tests reach
// the lobby, with the tutorial's texts loaded. Requests the lobby copy would send are recorded, and
// the log is kept, so a test can check that nothing went to the server.
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/tutorial/CtrlTutorial.h"
#include "tests/game/lobby/LobbyFixture.h"

class TutorialFixture : public LobbyFixture {
protected:
    static constexpr const char* kCanvas = "Tutorial/TutorialCanvas/";
    static constexpr const char* kTarget = "Tutorial/TutorialCanvas/TutorialRect_Holder/btnTutorialRect";
    static constexpr const char* kMenuContent =
        "Tutorial/TutorialCanvas/TM_Pnl/Box/Scroll View/Viewport/Content/";

    // Opens the tutorial as the loading scene would and runs it until its first step is on screen;
    // `language` 0 Arabic, 1 English.
    void OpenTutorial(std::uint8_t language = 1) {
        MakeEngine(language);
        ScenesManager::next_Current_SceneTag = static_cast<std::uint8_t>(ScenesManager::SceneTags::Tutorial);
        LanguagesManager::Instance().ChangeSceneStringDic(ScenesManager::next_Current_SceneTag);
        ASSERT_TRUE(H().LoadSceneNow("Tutorial"));
        Messages().sender = [this](wire::MessageWriter& writer, std::uint16_t tag, std::uint8_t) {
            sent.push_back({tag, wire::Message::Create(tag, writer)});
        };
        H().Step(3, kFrame);
    }

    // Nothing reached the network: no request of the lobby copy and no send of the network manager.
    void ExpectNothingSent() {
        EXPECT_TRUE(sent.empty()) << "first request tag " << (sent.empty() ? 0 : sent.front().tag);
        EXPECT_FALSE(H().Log().Contains("Message sent"));
        EXPECT_FALSE(H().Log().Contains("no message client to send"));
    }

    CtrlTutorial& Tutorial() { return Find<CtrlTutorial>(); }
    const CtrlTutorial::Step& CurrentStep() {
        return CtrlTutorial::Script(Tutorial().curSubChapter)[Tutorial().curSubChapterStep - 1u];
    }

    // The target rectangle as the screen shows it, in pixels.
    engine::Rect TargetRect() {
        return Tutorial().btnTutorialRect->Object().GetComponent<engine::RectTransform>()->ScreenRect();
    }

    // A tap on a point of the screen away from the target and from the tutorial's bottom bar.
    void TapAwayFromTarget() {
        const engine::Rect target = TargetRect();
        const glm::vec2 screen = ui->ToPixels(engine::ScreenPoint::Fraction(1, 1));
        for (const glm::vec2 point :
             {glm::vec2(0.5f, 0.5f), glm::vec2(0.03f, 0.97f), glm::vec2(0.97f, 0.1f), glm::vec2(0.03f, 0.1f),
              glm::vec2(0.97f, 0.97f), glm::vec2(0.5f, 0.1f)}) {
            const glm::vec2 pixel = point * screen;
            const bool inside = pixel.x >= target.x && pixel.x <= target.x + target.width &&
                                pixel.y >= target.y && pixel.y <= target.y + target.height;
            if (inside) continue;
            ui->Tap(engine::ScreenPoint::Fraction(point.x, point.y));
            H().Step(1, kFrame);
            return;
        }
        ADD_FAILURE() << "no point away from the target";
    }

    void ClickTarget() { Click(kTarget); }

    // Lets a running simulator end.
    void WaitWhileSimulating() {
        ASSERT_TRUE(H().RunUntil([this] { return !Tutorial().isTimerOn; }, 400, kFrame));
    }

    // Through the menu: the chapter's button, then the sub-chapter's.
    void ChooseInMenu(std::string_view chapter, std::string_view subChapter) {
        WaitWhileSimulating();
        if (!Tutorial().MenuShown()) Click(std::string(kCanvas) + "TutorialBar/TM_MenuBtn");
        ASSERT_TRUE(Tutorial().MenuShown());
        Click(std::string(kMenuContent) + std::string(chapter));
        Click(std::string(kMenuContent) + "TM_SubChapterBtns_Holder/" + std::string(subChapter));
    }
};
