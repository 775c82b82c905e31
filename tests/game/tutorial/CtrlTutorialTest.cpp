// The tutorial's opening, its simulators, its pointer placement, its menu and its leaving.
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/GameCntrl.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace {

// Adds the screen rectangles of the description box and the arrow, in pixels, for the placement
// test.
class TutorialControl : public TutorialFixture {
protected:
    engine::Rect DescriptionRect() {
        // The box is the parent of the text object, so the rectangle is taken one level up from
        // the text itself.
        return Tutorial()
            .txtDesciption->Object()
            .Parent()
            ->GetComponent<engine::RectTransform>()
            ->ScreenRect();
    }
    engine::Rect ArrowRect() {
        return Tutorial().imgArrow->Object().GetComponent<engine::RectTransform>()->ScreenRect();
    }
};

TEST_F(TutorialControl, OpensOnControlBoardTurningTheBoardThreeTimesWhileClicksWaitForSixSeconds) {
    OpenTutorial();
    CtrlTutorial& tutorial = Tutorial();
    EXPECT_EQ(tutorial.GetCurSubChapterName(), "GameIntro_ControlBoard");
    // The field is one ahead of what is shown: with the script's row 0 on screen it already holds
    // 1, which is why CurrentStep subtracts one.
    EXPECT_EQ(tutorial.curSubChapterStep, 1);
    EXPECT_EQ(tutorial.txtDesciption->GetKeyName(), "Tu_GICB_RotateBoardDesc");
    EXPECT_FALSE(Find<NotificationMng>().waitingPanel->ActiveSelf());
    engine::SceneObject& board = Object("Tutorial/gameCtrl_Go/CubeBoard_54");
    glm::quat last = board.transform.LocalRotation();
    int turns = 0;
    // Taps and the menu button over the six seconds: nothing moves on while the board turns.
    const double start = E().Time().GameTime();
    // A pass that starts just under 5.6 seconds still ends near 5.9, inside the six seconds, so
    // the timer must be running at each check in the loop.
    while (E().Time().GameTime() - start < 5.6) {
        H().StepSeconds(0.3, kFrame);
        EXPECT_TRUE(tutorial.isTimerOn);
        TapAwayFromTarget();
        Click(std::string(kCanvas) + "TutorialBar/TM_MenuBtn");
        EXPECT_EQ(tutorial.curSubChapterStep, 1);
        EXPECT_FALSE(tutorial.MenuShown());
        const glm::quat now = board.transform.LocalRotation();
        // The dot product of two unit quaternions is the cosine of half the angle between them, so
        // a value under 0.9999 means the board turned by more than about 1.6 degrees since the
        // last look. The absolute value is needed because a quaternion and its negative are the
        // same rotation.
        if (glm::abs(glm::dot(now, last)) < 0.9999f) ++turns;
        last = now;
    }
    EXPECT_GE(turns, 3);
    // Carries the clock from at least 5.6 to at least 6.2 seconds, past the end of the
    // demonstration.
    H().StepSeconds(0.6, kFrame);
    EXPECT_FALSE(tutorial.isTimerOn);
    TapAwayFromTarget();
    EXPECT_EQ(tutorial.curSubChapterStep, 2);
    EXPECT_EQ(tutorial.txtDesciption->GetKeyName(), "Tu_GICB_ZoomingBoardDesc");
    EXPECT_TRUE(tutorial.isTimerOn) << "the zoom demonstration runs";
    ExpectNothingSent();
}

TEST_F(TutorialControl, TheShopsPurchaseStepOnlyClosesTheConfirmation) {
    User::coins = 5000;
    OpenTutorial();
    ChooseInMenu("MainMenu", "MainMenu_Shop");
    // Stops when the field reads 7, which means the script's row 6 is on screen. Rows that accept
    // a tap anywhere get one away from the target, the others a click on it.
    while (Tutorial().curSubChapterStep < 7) {
        if (CurrentStep().anywhere)
            TapAwayFromTarget();
        else
            ClickTarget();
    }
    engine::SceneObject& confirmation = Object("Tutorial/Canvas/mainShop_Pnl/popupBuyFinal_Pnl");
    EXPECT_TRUE(confirmation.ActiveInHierarchy());
    EXPECT_EQ(Tutorial().txtDesciption->GetKeyName(), "Tu_ShopConfirmPurchase");
    ClickTarget();
    H().Step(5, kFrame);
    EXPECT_FALSE(confirmation.ActiveSelf());
    // The coins were set to 5000 at the start, so a purchase that was really carried out would
    // show here as a different balance.
    EXPECT_EQ(User::coins, 5000);
    ExpectNothingSent();
}

TEST_F(TutorialControl, GamePlayRulesIgnoresClicksWhileItsMovesArePlayed) {
    OpenTutorial();
    ChooseInMenu("GameIntro", "GameIntro_GamePlayRules");
    // The steps whose moves are simulated, and how long each plays.
    const struct {
        // The value of curSubChapterStep just before the click that starts the move; afterwards it
        // reads one more.
        int step;
        double seconds;
    } kSimulated[] = {{6, 2.0}, {9, 2.0}, {11, 3.0}, {12, 2.0}, {15, 3.0}};
    for (const auto& row : kSimulated) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        // Plays the rows in between, waiting out any move on the way, since a click during one is
        // ignored and the loop would not advance.
        while (Tutorial().curSubChapterStep < row.step) {
            WaitWhileSimulating();
            if (CurrentStep().anywhere)
                TapAwayFromTarget();
            else
                ClickTarget();
        }
        // Run the step itself: its move starts and clicks wait for it.
        if (CurrentStep().anywhere)
            TapAwayFromTarget();
        else
            ClickTarget();
        ASSERT_EQ(Tutorial().curSubChapterStep, row.step + 1);
        EXPECT_TRUE(Tutorial().isTimerOn);
        // Stops 0.3 seconds short of the end, so for a two-second move the clicks below land at
        // about 1.7 seconds. Both kinds are tried, so the step must hold whether the row accepts a
        // tap anywhere or wants its target.
        H().StepSeconds(row.seconds - 0.3, kFrame);
        TapAwayFromTarget();
        ClickTarget();
        EXPECT_EQ(Tutorial().curSubChapterStep, row.step + 1) << "a click went through during the move";
        // Passes the end by about 0.2 seconds, after which the timer must be off and the
        // tutorial's button clickable again.
        H().StepSeconds(0.5, kFrame);
        EXPECT_FALSE(Tutorial().isTimerOn);
        EXPECT_TRUE(Tutorial().BtnTutorial_pnl->interactable);
    }
    ExpectNothingSent();
}

TEST_F(TutorialControl, ArrowAndDescriptionFollowTheTargetsSideAndStayOnScreen) {
    OpenTutorial();
    WaitWhileSimulating();
    CtrlTutorial& tutorial = Tutorial();
    // The arrow's width is a fraction of the 720-pixel screen width, and this one length is the
    // gap between target and box on all four sides.
    const float arrowLength = CtrlTutorial::kArrowWidth * 720.0f;
    // Each side: the arrow and the box on that side of the target, the box's text aligned toward it.
    const struct {
        std::uint8_t arrow;
        engine::Alignment alignment;
    } kSides[] = {{0, engine::Alignment::LowerCenter},
                  {1, engine::Alignment::MiddleLeft},
                  {2, engine::Alignment::UpperCenter},
                  {3, engine::Alignment::MiddleRight}};
    for (const auto& side : kSides) {
        SCOPED_TRACE("arrow " + std::to_string(side.arrow));
        // The first four arguments are left, right, bottom and top as fractions of the screen. On
        // 720 by 1280 pixels this target spans x 288 to 432 and y 576 to 704, which leaves room on
        // its four sides.
        tutorial.SetTutorialPointerUI(0.4f, 0.6f, 0.45f, 0.55f, side.arrow, "Tu_GIPR_WhoGetPointDesc", true,
                                      true);
        const engine::Rect target = TargetRect();
        const engine::Rect arrow = ArrowRect();
        const engine::Rect box = DescriptionRect();
        // Values of y grow upwards. In each case the arrow touches the target's edge and the box
        // starts one arrow length beyond it: 0 is above, 1 right, 2 below and 3 left.
        switch (side.arrow) {
            case 0:
                EXPECT_NEAR(arrow.y, target.y + target.height, 1.0f);
                EXPECT_NEAR(box.y, target.y + target.height + arrowLength, 1.0f);
                break;
            case 1:
                EXPECT_NEAR(arrow.x, target.x + target.width, 1.0f);
                EXPECT_NEAR(box.x, target.x + target.width + arrowLength, 1.0f);
                break;
            case 2:
                EXPECT_NEAR(arrow.y + arrow.height, target.y, 1.0f);
                EXPECT_NEAR(box.y + box.height, target.y - arrowLength, 1.0f);
                break;
            case 3:
                EXPECT_NEAR(arrow.x + arrow.width, target.x, 1.0f);
                EXPECT_NEAR(box.x + box.width, target.x - arrowLength, 1.0f);
                break;
        }
        EXPECT_EQ(tutorial.txtDesciption->Object().GetComponent<engine::Text>()->alignment, side.alignment);
    }

    // Near the top with the box above: the box is made lower, so it ends at the screen's top.
    tutorial.SetTutorialPointerUI(0.4f, 0.6f, 0.8f, 0.86f, 0, "Tu_GIPR_WhoGetPointDesc", true, true);
    // The target's top is at 0.86 of 1280, about 1101 pixels, so less than 180 remain for the
    // arrow and the box. The box gives up height and keeps its place next to the arrow.
    EXPECT_LT(DescriptionRect().height, CtrlTutorial::kDescriptionHeight * 1280.0f);
    EXPECT_NEAR(DescriptionRect().y + DescriptionRect().height, 1280.0f, 1.0f);
    // Near the left edge with the box below: it sticks out on the left and is moved right by as much.
    tutorial.SetTutorialPointerUI(0.01f, 0.09f, 0.6f, 0.65f, 2, "Tu_GIPR_WhoGetPointDesc", true, true);
    // The target is centred at 0.05 of the width, 36 pixels from the left. Here the box keeps its
    // full width and is shifted, unlike the case above, where it shrinks.
    EXPECT_NEAR(DescriptionRect().x, 0.0f, 1.0f);
    EXPECT_NEAR(DescriptionRect().width, CtrlTutorial::kDescriptionWidth * 720.0f, 1.0f);

    // A narrow target still gets an overlay of twice the screen, centred on it.
    tutorial.SetTutorialPointerUI(0.5f, 0.55f, 0.4f, 0.5f, 0, "Tu_GIPR_WhoGetPointDesc", true, true);
    const engine::Rect overlay = tutorial.highlight->GetComponent<engine::RectTransform>()->ScreenRect();
    // The centre is at 0.525 of 720, which is 378, so an overlay 1440 wide reaches from -342 to
    // 1098 and covers the screen on both sides of the target.
    EXPECT_NEAR(overlay.width, 2.0f * 720.0f, 1.0f);
    EXPECT_NEAR(overlay.x + overlay.width / 2, 0.525f * 720.0f, 1.0f);
    // The target is 0.1 of 1280, or 128 pixels, high. Dividing by kWindowHeight makes that
    // fraction of the overlay's height equal to the target's height.
    EXPECT_NEAR(overlay.height, 0.1f / CtrlTutorial::kWindowHeight * 1280.0f, 1.0f);
}

TEST_F(TutorialControl, AChapterButtonOpensItsSubChaptersRightBelowItAndArabicFillsFromTheUpperRight) {
    for (const std::uint8_t language : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(language == 0 ? "Arabic" : "English");
        OpenTutorial(language);
        WaitWhileSimulating();
        Click(std::string(kCanvas) + "TutorialBar/TM_MenuBtn");
        Click(std::string(kMenuContent) + "RoomsIntro");
        engine::SceneObject& grid = Object(std::string(kMenuContent) + "TM_SubChapterBtns_Holder");
        // The grid shares its parent with the chapter buttons, so the next sibling index places it
        // directly after the button that was clicked.
        EXPECT_EQ(grid.SiblingIndex(), Object(std::string(kMenuContent) + "RoomsIntro").SiblingIndex() + 1);
        EXPECT_EQ(grid.Child(0).name, "RoomsIntro_CreateRoom");
        EXPECT_EQ(grid.Child(0).Find("Txt")->GetComponent<TMPTextSetter>()->GetKeyName(), "CreateRoom");
        engine::Rect first;
        engine::Rect second;
        ASSERT_TRUE(engine::RectTransform::ScreenRectOf(grid.Child(0), first));
        ASSERT_TRUE(engine::RectTransform::ScreenRectOf(grid.Child(1), second));
        // Both buttons must be in one row, otherwise comparing their x below would say nothing
        // about the fill direction.
        EXPECT_EQ(first.y, second.y);
        if (language == 0) {
            EXPECT_EQ(Tutorial().TM_SubChapterBtns_HolderLayout->startCorner, engine::GridCorner::UpperRight);
            EXPECT_GT(first.x, second.x);
        } else {
            EXPECT_LT(first.x, second.x);
        }
        // Starts the next language from a fresh fixture. The pair is run by hand in this order so
        // that the framework's own TearDown after the test still finds a fixture that was set up.
        TearDown();
        SetUp();
    }
}

TEST_F(TutorialControl, LeavingAsksFirstAndYesOpensTheLobby) {
    OpenTutorial();
    WaitWhileSimulating();
    Tutorial().ClkExitTutorial();
    H().Step(1, kFrame);
    NotificationMng& notifications = Find<NotificationMng>();
    EXPECT_EQ(notifications.popup_txtMsg->GetKeyName(), "Tutorial_Exit");
    // Btn2 is the refusal: the tutorial stays the active scene, and the question has to be asked
    // again before Btn1 can accept it.
    Click("Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn2");
    EXPECT_EQ(E().ActiveScene().Name(), "Tutorial");
    Tutorial().ClkExitTutorial();
    H().Step(1, kFrame);
    Click("Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn1");
    // The choice is read from the tag of the scene to load next, so the test need not wait for the
    // lobby itself.
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
    ExpectNothingSent();
}

TEST_F(TutorialControl, RepeatInTheMenuLoadsTheTutorialAgain) {
    OpenTutorial();
    WaitWhileSimulating();
    Click(std::string(kCanvas) + "TutorialBar/TM_MenuBtn");
    Click(std::string(kCanvas) + "TM_Pnl/Box/BtnRepeat");
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::Tutorial));
}

}  // namespace
