// Every in-match message the server sends, with every status, read and handed to the controller.
#include <functional>
#include <string>
#include <tuple>

#include "engine/ui/Button.h"
#include "game/match/EmojiCtrl.h"
#include "game/match/GamePlayerCardCtrl.h"
#include "game/match/LandValue.h"
#include "game/match/MessageMngGame.h"
#include "tests/game/match/MatchFixture.h"

namespace {

// SetUp leaves a three-player room (the local player and two others) on the nine-land board, with
// no match started. A test that needs a running match calls StartMatchAllWorth first; the
// start-notice test delivers its own notices instead.
class Messages : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        MakeRoom(2);
        EnterBoard("SquareBoard_9");
    }
    // The values come in the order of landsList, so an expected vector is compared land by land:
    // the fourth number belongs to landsList[3].
    std::vector<int> LandValues() {
        std::vector<int> values;
        for (engine::SceneObject* land : Game()->landsList) values.push_back(GameCntrl::LandValueOf(*land));
        return values;
    }
    // The go text being active is taken as the sign that a start notice was accepted, because the
    // countdown runs before the board appears.
    bool CountingDown() { return Game()->goText->ActiveSelf(); }
};

// Each row pairs a notice with the values the lands must hold afterwards and whether the countdown
// begins. Rows that must not start expect nine ones, the values the lands show when no notice has
// been applied.
TEST_F(Messages, StartFormsGiveTheLandValues) {
    struct Case {
        const char* name;
        protocol::StartNotice notice;
        std::vector<int> values;
        bool starts;
    };
    using protocol::StartForm;
    const std::vector<int> nine(9, 1);
    const std::vector<Case> cases{
        {"form 0: every land worth 1", {StartForm::EveryLandOne, {}}, nine, true},
        {"form 1: every land worth -2", {StartForm::OneValue, {-2}}, std::vector<int>(9, -2), true},
        {"form 2: one value per land",
         {StartForm::ValuePerLand, {1, 2, 3, -1, -2, -3, 1, 2, 3}},
         {1, 2, 3, -1, -2, -3, 1, 2, 3},
         true},
        {"form 2 of the wrong length is refused", {StartForm::ValuePerLand, {3, 3}}, nine, false},
        {"form 3 does nothing", {static_cast<StartForm>(3), {}}, nine, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The room and board are built again for each row, although SetUp did it once. Otherwise
        // the lands left by one row, such as the -2 values of form 1, would still be there when
        // the next row is checked.
        MakeRoom(2);
        EnterBoard("SquareBoard_9");
        H().Platform().FakeAudio().ClearRecords();
        Deliver(row.notice);
        H().Step(1, kFrame);
        EXPECT_EQ(CountingDown(), row.starts);
        EXPECT_EQ(LandValues(), row.values);
        // The toast check picks its row by the words "wrong length" in the row's name, so keep
        // those words if the row is renamed.
        if (std::string(row.name).find("wrong length") != std::string::npos) {
            EXPECT_TRUE(ToastShown());
            EXPECT_EQ(ToastKey(), "Error");
        }
        // By 4.1 seconds the countdown must be over. The board is then active after an accepted
        // start and still inactive after a notice that was refused or ignored.
        H().StepSeconds(4.1, kFrame);
        EXPECT_EQ(Game()->board->ActiveSelf(), row.starts);
    }
}

TEST_F(Messages, ALineSetsTheTurnFirstAndFailuresOnlyToast) {
    StartMatchAllWorth(1);
    // The first ID is the player who drew the line and the second is the player whose turn comes
    // next, so Other(2) must hold the turn afterwards.
    LineArrives(Other(1), Other(2), 4, {});
    EXPECT_EQ(User::whosTurnID, Other(2));
    // A line's tag tells its state: "Lines" while it is free, "BoardFaceTrigger" once it is drawn.
    EXPECT_EQ(Game()->linesList[4]->tag, "BoardFaceTrigger");

    // A line this board does not have: the turn still changes, nothing else.
    LineArrives(Other(2), me, 999, {});
    EXPECT_EQ(User::whosTurnID, me);

    LineArrives(Other(2), Other(1), 5, {}, protocol::MatchStatus::Refused);
    EXPECT_EQ(User::whosTurnID, me);
    EXPECT_EQ(ToastKey(), "Error");
    EXPECT_EQ(Game()->linesList[5]->tag, "Lines");

    // The toast of the refused line has to go first, or the check below would see it and not the
    // effect of status 2.
    Notifications().Toast_Stop();
    // Status 2 is handled as neither accepted nor refused, so it must not draw the line or show a
    // toast.
    LineArrives(Other(2), Other(1), 5, {}, static_cast<protocol::MatchStatus>(2));
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(Game()->linesList[5]->tag, "Lines");
}

TEST_F(Messages, TimeEndStatusesToastAndOthersDoNothing) {
    StartMatchAllWorth(1);
    for (std::uint8_t status : {0, 1, 2, 3}) {
        SCOPED_TRACE(static_cast<int>(status));
        // Without this, the toast raised for status 2 could still be up when status 3 is checked
        // for showing none.
        Notifications().Toast_Stop();
        Deliver(protocol::TimeEndReply{static_cast<protocol::TimeEndStatus>(status)});
        EXPECT_EQ(ToastShown(), status <= 2);
        if (status <= 2) {
            EXPECT_EQ(ToastKey(), "Error");
        }
    }
}

TEST_F(Messages, ChangeTurnMovesTheHighlight) {
    StartMatchAllWorth(1);
    TurnArrives(Other(2));
    EXPECT_EQ(User::whosTurnID, Other(2));
    for (const auto& [id, card] : Game()->playerInfoList) {
        SCOPED_TRACE(id);
        // Every card is compared, not just the new holder's, so a highlight left behind on the
        // previous player's card fails the test too.
        EXPECT_EQ(card->GetComponent<GamePlayerCardCtrl>()->IsTurn(), id == Other(2));
    }
}

TEST_F(Messages, LeaveStatusesAndKinds) {
    StartMatchAllWorth(1);
    // Status and kind are passed as plain numbers and cast here, which lets the test walk through
    // combinations by value.
    const auto leave = [](std::uint8_t status, std::uint8_t kind, std::uint16_t removed,
                          std::uint16_t leader) {
        Deliver(protocol::LeaveMatchReply{static_cast<protocol::MatchStatus>(status),
                                          static_cast<protocol::LeaveKind>(kind), removed, leader});
    };
    // With status 0 the leave has failed: the player gets a toast and stays in the board scene.
    leave(0, 0, 0, 0);
    EXPECT_EQ(ToastKey(), "Fail_Leave_Game");
    EXPECT_EQ(E().ActiveScene().Name(), "SquareBoard_9");

    // Kind 2 has no effect even with status 1, so the named player must still be in the list.
    leave(1, 2, Other(1), me);
    EXPECT_TRUE(User::playersList.Contains(Other(1)));

    // Kind 0 takes Other(1) out of the match and makes Other(2) the leader. Only the leaver's card
    // is hidden; the remaining cards keep their places, and the turn highlight stays on the local
    // player's card.
    leave(1, 0, Other(1), Other(2));
    EXPECT_FALSE(User::playersList.Contains(Other(1)));
    EXPECT_EQ(User::room.leaderID, Other(2));
    EXPECT_EQ(Game()->playerInfoList.count(Other(1)), 0u);
    EXPECT_FALSE(E().FindObject("Canvas/TopBar/Cards/PlayerCard1")->ActiveSelf());
    EXPECT_TRUE(E().FindObject("Canvas/TopBar/Cards/PlayerCard2")->ActiveSelf());
    EXPECT_TRUE(
        E().FindObject("Canvas/TopBar/Cards/PlayerCard0")->GetComponent<GamePlayerCardCtrl>()->IsTurn());
    EXPECT_EQ(Played("Leave"), 1u);

    // The local player removed because the game had started: three seconds of the reason first.
    leave(1, 1, me, Other(2));
    EXPECT_EQ(ToastKey(), "Err_GameStarted");
    // The room is still set at 2.5 seconds and cleared at 3.1, which brackets the three-second
    // wait.
    H().StepSeconds(2.5, kFrame);
    EXPECT_EQ(User::room.ID, 7);
    H().StepSeconds(0.6, kFrame);
    EXPECT_EQ(User::room.ID, 0);
    EXPECT_TRUE(User::playersList.empty());
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
}

TEST_F(Messages, GameEndUpdatesThreePlayersAndReturnsToTheLobby) {
    StartMatchAllWorth(1);
    User::coins = 50;
    User::xp_lv.UpdateCurrentLevelXP(100);
    // Each record holds an ID, the experience and the coins. The local totals grow by the local
    // player's own record: 50 + 12 = 62 coins and 100 + 30 = 130 experience. The same experience
    // figure is also stored as gameEndScore.
    GameEndArrives({{me, 30, 12}, {Other(1), 20, 6}, {Other(2), 10, 2}});
    EXPECT_EQ(User::playersList.At(me).gameEndScore, 30);
    EXPECT_EQ(User::playersList.At(Other(1)).gameEndCoins, 6);
    EXPECT_EQ(User::playersList.At(Other(2)).totalXP, 310u);
    EXPECT_EQ(User::coins, 62u);
    EXPECT_EQ(User::xp_lv.currentTotalXP, 130u);
    EXPECT_TRUE(Logged("Player P1 - " + std::to_string(Other(1)) + " got 20 score and 6 coins"));
    // The scene tag is read at 1.4 and again at 1.6 seconds, so the move to the lobby must fall
    // between the two.
    H().StepSeconds(1.4, kFrame);
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::SquareBoard_9));
    H().StepSeconds(0.2, kFrame);
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
    // The results stay for the lobby's game-end panel.
    EXPECT_EQ(User::room.ID, 7);
    EXPECT_EQ(User::playersList.size(), 3u);
}

// With no records there is no player to update, but the return to the lobby must not depend on
// that, or the client would stay on a finished board.
TEST_F(Messages, AnEmptyGameEndStillReturnsToTheLobby) {
    StartMatchAllWorth(1);
    GameEndArrives({});
    EXPECT_TRUE(Logged("GameEnd Called"));
    H().StepSeconds(1.6, kFrame);
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
}

TEST_F(Messages, AShortLineMessageChangesNothing) {
    StartMatchAllWorth(1);
    // An accepted line cut short after its first field.
    std::vector<std::uint8_t> bytes =
        BytesOf(protocol::LineSelectedReply{protocol::MatchStatus::Accepted, Other(1), Other(1), 4, {}});
    bytes.resize(3);
    DeliverBytes(TagValue(Tags::Message::G_lineSelected), bytes);
    EXPECT_EQ(User::whosTurnID, me);
    for (engine::SceneObject* line : Game()->linesList) EXPECT_EQ(line->tag, "Lines");
}

TEST_F(Messages, EmojisShowInTheSendersBubble) {
    StartMatchAllWorth(1);
    // The notice carries the emoji first and the sender second. The sender's ID is also the name
    // of the bubble object, which is how the bubble is found below; it must be hidden again by 3.1
    // seconds.
    Deliver(protocol::EmojiNotice{3, Other(2)});
    engine::SceneObject* bubble = E().FindObject("Canvas/EmojiBubbles/" + std::to_string(Other(2)));
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->ActiveSelf());
    H().StepSeconds(3.1, kFrame);
    EXPECT_FALSE(bubble->ActiveSelf());
}

TEST_F(Messages, AfterAnEmojiIsSentTapsWaitForTheServer) {
    StartMatchAllWorth(1);
    auto* emoji = E().FindComponentOfType<EmojiCtrl>(true);
    ASSERT_NE(emoji, nullptr);
    engine::Registry::Instance().Find<MessageMngGame>()->s_Emoji(2);
    EXPECT_TRUE(Game()->isWaitingForServerMsg);
    // Setting LineSelected stands in for the first tap, so the click that follows could confirm a
    // line. The waiting flag must stop it before a request is sent.
    Game()->LineSelected = Game()->linesList[3];
    Game()->click({360, 640});
    EXPECT_EQ(CountTag(Tags::Message::G_lineSelected), 0u);
    // The server's echo of the player's own emoji is what clears the waiting flag and lets taps
    // through again.
    Deliver(protocol::EmojiNotice{2, me});
    EXPECT_FALSE(Game()->isWaitingForServerMsg);
}

}  // namespace
