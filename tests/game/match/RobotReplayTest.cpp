// A robot game: the robot's moves held back and replayed 1.5 s apart once its turn is over.
#include <string>

#include "engine/platform/AdsNetwork.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GamePlayerCardCtrl.h"
#include "game/match/PlayerNameParCtrl.h"
#include "tests/game/match/MatchFixture.h"

namespace {

// The match is already running when each test begins, with one opponent. The 2 passed to MakeRoom
// makes it a game against the computer; the banner tests below pass 0 for a game between players.
class RobotReplay : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        MakeRoom(1, 2);
        EnterBoard("SquareBoard_9");
        StartMatchAllWorth(1);
    }
    bool Taken(std::uint16_t line) { return Game()->linesList[line]->tag == "BoardFaceTrigger"; }
    std::uint16_t robot() const { return Other(1); }
};

TEST_F(RobotReplay, TwoCapturesAndALineAppearOneAndAHalfSecondsApart) {
    // Lines 0, 3, 4 close land 0 on the right board; here only the replay's timing matters.
    LineArrives(robot(), robot(), 0, {0});
    LineArrives(robot(), robot(), 1, {1});
    EXPECT_FALSE(Taken(0));
    EXPECT_FALSE(Game()->IsReplayingRobot());
    LineArrives(robot(), me, 2, {});
    EXPECT_TRUE(Game()->IsReplayingRobot());
    // During the replay the turn belongs to nobody, so neither side counts as the one to play
    // until the last line has appeared.
    EXPECT_EQ(User::whosTurnID, GameCntrl::kNobodysTurn);
    // Each pair of times brackets one step of the replay, at 1.5, 3.0 and 4.5 seconds, with the
    // number of lines that must be visible.
    const std::vector<std::pair<double, int>> checks{{1.4, 0}, {1.6, 1}, {2.9, 1},
                                                     {3.1, 2}, {4.4, 2}, {4.6, 3}};
    double at = 0;
    for (const auto& [time, shown] : checks) {
        SCOPED_TRACE(time);
        // The times in the table count from the start of the replay, so only the difference is
        // stepped: from 1.4 to 1.6 is 0.2 seconds.
        H().StepSeconds(time - at, 0.05);
        at = time;
        EXPECT_EQ(Taken(0) + Taken(1) + Taken(2), shown);
    }
    EXPECT_EQ(User::whosTurnID, me);
    EXPECT_FALSE(Game()->IsReplayingRobot());
    EXPECT_TRUE(Game()->botSelectionLines.empty());
    // Two captured lands worth 1 each give the robot 2 points.
    EXPECT_EQ(User::playersList.At(robot()).scoreInRoom, 2);
    EXPECT_TRUE(Game()->playerInfoList.at(me)->GetComponent<GamePlayerCardCtrl>()->IsTurn());
    // The timer is almost full although 4.6 seconds have passed, so the local player's time starts
    // when the replay ends and not when the last message arrives.
    EXPECT_NEAR(Game()->timer, 30.0f, 0.2f);
    EXPECT_TRUE(Logged("Bot with ID " + std::to_string(robot()) + " select line 0 and gain 1"));
    EXPECT_TRUE(Logged("deleting all botSelectionLines, end of process."));
}

TEST_F(RobotReplay, ATapDuringTheReplayIsIgnored) {
    LineArrives(robot(), me, 5, {});
    H().StepSeconds(0.5, 0.05);
    Game()->click(glm::vec2(Game()->mainCamera->WorldToScreenPoint(
        Game()->linesList[7]->GetComponent<engine::BoxCollider>()->WorldBox().center)));
    EXPECT_EQ(Game()->LineSelected, nullptr);
    H().StepSeconds(1.1, 0.05);
    Game()->click(glm::vec2(Game()->mainCamera->WorldToScreenPoint(
        Game()->linesList[7]->GetComponent<engine::BoxCollider>()->WorldBox().center)));
    EXPECT_EQ(Game()->LineSelected, Game()->linesList[7]);
}

// Only the robot's lines are held back; the local player's own line must not wait for a replay.
TEST_F(RobotReplay, TheHumansOwnLinesShowAtOnce) {
    LineArrives(me, robot(), 3, {});
    EXPECT_TRUE(Taken(3));
}

TEST_F(RobotReplay, TheGameEndReplaysFirstThenWaitsForTheResults) {
    // The robot still has the turn after this line, so no change of turn will start the replay;
    // the game end has to do it.
    LineArrives(robot(), robot(), 0, {0});
    GameEndArrives({{me, 9, 4}});
    EXPECT_TRUE(Logged("room status = 2, against bot."));
    H().StepSeconds(1.6, 0.05);
    EXPECT_TRUE(Taken(0));
    EXPECT_EQ(User::playersList.At(me).gameEndScore, 9);
    // 1.6 + 1.3 = 2.9 seconds is still on the board and 3.3 is past the change. The wait for the
    // lobby therefore begins when the replay finishes at 1.5 seconds, not when the game end
    // arrives.
    H().StepSeconds(1.3, 0.05);
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::SquareBoard_9));
    H().StepSeconds(0.4, 0.05);
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
}

TEST_F(RobotReplay, NoEmojisAndTheRobotsDisplayName) {
    EXPECT_FALSE(E().FindObject("Canvas/Emoji")->ActiveSelf());
    const auto* card = Game()->playerInfoList.at(robot())->GetComponent<GamePlayerCardCtrl>();
    EXPECT_EQ(card->playerNameCtrl->playerName_txt->keyNameCompineExtraText.value_or(""), "Ruver");
}

// The ad banner takes the bottom of the screen in games against the computer only: the controls
// move up out of its way there and stay at the bottom otherwise.
class ControlsAndBanner : public MatchFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ControlsAndBanner, TheControlsClearTheBannerOnlyAgainstTheComputer) {
    const bool robot = GetParam();
    MakeRoom(1, robot ? 2 : 0);
    EnterBoard("SquareBoard_9");
    StartMatchAllWorth(1);
    const engine::RectTransform* bar = Game()->controlsBar;
    ASSERT_NE(bar, nullptr);
    const float bottom = robot ? engine::kBannerScreenShare : 0.0f;
    // Both anchors move by the same amount, so the bar keeps its height of kBottomBand whether or
    // not the banner share is added below it.
    EXPECT_FLOAT_EQ(bar->anchorMin.y, bottom);
    EXPECT_FLOAT_EQ(bar->anchorMax.y, bottom + GameCntrl::kBottomBand);
}

INSTANTIATE_TEST_SUITE_P(RoomKinds, ControlsAndBanner, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& kind) {
                             return kind.param ? "AgainstTheComputer" : "BetweenPlayers";
                         });

}  // namespace
