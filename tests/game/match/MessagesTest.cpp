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

class Messages : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        MakeRoom(2);
        EnterBoard("SquareBoard_9");
    }
    std::vector<int> LandValues() {
        std::vector<int> values;
        for (engine::SceneObject* land : Game()->landsList) values.push_back(GameCntrl::LandValueOf(*land));
        return values;
    }
    bool CountingDown() { return Game()->goText->ActiveSelf(); }
};

TEST_F(Messages, StartFormsGiveTheLandValues) {
    struct Case {
        const char* name;
        std::function<void(wire::MessageWriter&)> payload;
        std::vector<int> values;
        bool starts;
    };
    const std::vector<int> nine(9, 1);
    const std::vector<Case> cases{
        {"form 0: every land worth 1", [](auto& w) { w.WriteByte(0); }, nine, true},
        {"form 1: every land worth -2", [](auto& w) { w.WriteByte(1), w.WriteSByte(-2); },
         std::vector<int>(9, -2), true},
        {"form 2: one value per land",
         [](auto& w) {
             w.WriteByte(2), w.WriteSByteArray(std::vector<std::int8_t>{1, 2, 3, -1, -2, -3, 1, 2, 3});
         },
         {1, 2, 3, -1, -2, -3, 1, 2, 3},
         true},
        {"form 2 of the wrong length is refused",
         [](auto& w) {
             w.WriteByte(2), w.WriteSByteArray(std::vector<std::int8_t>{3, 3});
         },
         nine, false},
        {"form 3 does nothing", [](auto& w) { w.WriteByte(3); }, nine, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        MakeRoom(2);
        EnterBoard("SquareBoard_9");
        H().Platform().FakeAudio().ClearRecords();
        Arrive(TagValue(Tags::Message::G_Start), [&] {
            wire::MessageWriter w;
            row.payload(w);
            return w;
        }());
        H().Step(1, kFrame);
        EXPECT_EQ(CountingDown(), row.starts);
        EXPECT_EQ(LandValues(), row.values);
        if (std::string(row.name).find("wrong length") != std::string::npos) {
            EXPECT_TRUE(ToastShown());
            EXPECT_EQ(ToastKey(), "Error");
        }
        H().StepSeconds(4.1, kFrame);
        EXPECT_EQ(Game()->board->ActiveSelf(), row.starts);
    }
}

TEST_F(Messages, ALineSetsTheTurnFirstAndFailuresOnlyToast) {
    StartMatchAllWorth(1);
    LineArrives(Other(1), Other(2), 4, {});
    EXPECT_EQ(User::whosTurnID, Other(2));
    EXPECT_EQ(Game()->linesList[4]->tag, "BoardFaceTrigger");

    // A line this board does not have: the turn still changes, nothing else.
    LineArrives(Other(2), me, 999, {});
    EXPECT_EQ(User::whosTurnID, me);

    LineArrives(Other(2), Other(1), 5, {}, 0);
    EXPECT_EQ(User::whosTurnID, me);
    EXPECT_EQ(ToastKey(), "Error");
    EXPECT_EQ(Game()->linesList[5]->tag, "Lines");

    Notifications().Toast_Stop();
    LineArrives(Other(2), Other(1), 5, {}, 2);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(Game()->linesList[5]->tag, "Lines");
}

TEST_F(Messages, TimeEndStatusesToastAndOthersDoNothing) {
    StartMatchAllWorth(1);
    for (std::uint8_t status : {0, 1, 2, 3}) {
        SCOPED_TRACE(static_cast<int>(status));
        Notifications().Toast_Stop();
        wire::MessageWriter w;
        w.WriteByte(status);
        Arrive(TagValue(Tags::Message::G_TimeEnd), w);
        EXPECT_EQ(ToastShown(), status <= 2);
        if (status <= 2) {
            EXPECT_EQ(ToastKey(), "Error");
        }
    }
}

TEST_F(Messages, ChangeTurnMovesTheHighlight) {
    StartMatchAllWorth(1);
    wire::MessageWriter w;
    w.WriteUShort(Other(2));
    Arrive(TagValue(Tags::Message::G_ChangeTurn), w);
    EXPECT_EQ(User::whosTurnID, Other(2));
    for (const auto& [id, card] : Game()->playerInfoList) {
        SCOPED_TRACE(id);
        EXPECT_EQ(card->GetComponent<GamePlayerCardCtrl>()->IsTurn(), id == Other(2));
    }
}

TEST_F(Messages, LeaveStatusesAndKinds) {
    StartMatchAllWorth(1);
    const auto leave = [](std::uint8_t status, std::uint8_t kind, std::uint16_t removed,
                          std::uint16_t leader) {
        wire::MessageWriter w;
        w.WriteByte(status);
        if (status == 1) {
            w.WriteByte(kind);
            w.WriteUShort(removed);
            w.WriteUShort(leader);
        }
        Arrive(TagValue(Tags::Message::G_leaveRoom), w);
    };
    leave(0, 0, 0, 0);
    EXPECT_EQ(ToastKey(), "Fail_Leave_Game");
    EXPECT_EQ(E().ActiveScene().Name(), "SquareBoard_9");

    leave(1, 2, Other(1), me);
    EXPECT_TRUE(User::playersList.Contains(Other(1)));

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
    wire::MessageWriter w;
    for (const auto& [id, xp, coins] :
         {std::tuple{me, 30, 12}, std::tuple{Other(1), 20, 6}, std::tuple{Other(2), 10, 2}}) {
        w.WriteUShort(id);
        w.WriteByte(static_cast<std::uint8_t>(xp));
        w.WriteByte(static_cast<std::uint8_t>(coins));
    }
    Arrive(TagValue(Tags::Message::G_gameEnd), w);
    EXPECT_EQ(User::playersList.At(me).gameEndScore, 30);
    EXPECT_EQ(User::playersList.At(Other(1)).gameEndCoins, 6);
    EXPECT_EQ(User::playersList.At(Other(2)).totalXP, 310u);
    EXPECT_EQ(User::coins, 62u);
    EXPECT_EQ(User::xp_lv.currentTotalXP, 130u);
    EXPECT_TRUE(Logged("Player P1 - " + std::to_string(Other(1)) + " got 20 score and 6 coins"));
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

TEST_F(Messages, AnEmptyGameEndStillReturnsToTheLobby) {
    StartMatchAllWorth(1);
    Arrive(TagValue(Tags::Message::G_gameEnd), wire::MessageWriter{});
    EXPECT_TRUE(Logged("GameEnd Called"));
    H().StepSeconds(1.6, kFrame);
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
}

TEST_F(Messages, AShortLineMessageChangesNothing) {
    StartMatchAllWorth(1);
    wire::MessageWriter w;
    w.WriteByte(1);
    w.WriteUShort(Other(1));
    Arrive(TagValue(Tags::Message::G_lineSelected), w);
    EXPECT_EQ(User::whosTurnID, me);
    for (engine::SceneObject* line : Game()->linesList) EXPECT_EQ(line->tag, "Lines");
}

TEST_F(Messages, EmojisShowInTheSendersBubble) {
    StartMatchAllWorth(1);
    wire::MessageWriter w;
    w.WriteUShort(3);
    w.WriteUShort(Other(2));
    Arrive(TagValue(Tags::Message::G_Emoji), w);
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
    Game()->LineSelected = Game()->linesList[3];
    Game()->click({360, 640});
    EXPECT_EQ(CountTag(Tags::Message::G_lineSelected), 0u);
    wire::MessageWriter w;
    w.WriteUShort(2);
    w.WriteUShort(me);
    Arrive(TagValue(Tags::Message::G_Emoji), w);
    EXPECT_FALSE(Game()->isWaitingForServerMsg);
}

}  // namespace
