// The turn clock: it starts when the player can see the turn (after the countdown, on every line
// and change of turn, after the replay of the robot's moves); claims count from one second before
// the time is up; a turn nobody claims is passed by the server a few seconds after.
#include "tests/server/logic/match/MatchPlayKit.h"

namespace server::match_play_test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr milliseconds kCountdown{4000};
constexpr milliseconds kReplayStep{1500};
constexpr milliseconds kEarliness{1000};
constexpr milliseconds kPassDelay{3000};

class TurnClockTest : public MatchPlayTest {
protected:
    std::uint8_t Claim(Player& player) {
        player.Send(protocol::TimeEndRequest{});
        return ReadStatus(player.Expect(Tags::Message::G_TimeEnd));
    }
    // Nothing reached the player before this emoji of its own.
    void ExpectNothingPending(Player& player) {
        player.Send(protocol::EmojiRequest{1});
        player.Expect(Tags::Message::G_Emoji);
    }
    // Reads robot lines until the turn is the player's again; returns how many came.
    int ReadRobotTurn(Player& player) {
        int lines = 0;
        for (;;) {
            const LineMessage line = ReadLine(player.Expect(Tags::Message::G_lineSelected));
            EXPECT_EQ(line.who, kRobotId);
            ++lines;
            if (line.next != kRobotId || ::testing::Test::HasFailure()) return lines;
        }
    }
};

TEST_F(TurnClockTest, AClaimCountsFromOneSecondBeforeTheTimeIsUpAfterTheCountdown) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    auto outsider = ConnectPlayer();
    ASSERT_TRUE(StartMatch(Room("SquareBoard_9", {first.get(), second.get()})));
    EXPECT_EQ(Claim(*second), 2) << "before the start";
    first->Send(protocol::ReadyRequest{});
    second->Send(protocol::ReadyRequest{});
    first->Expect(Tags::Message::G_Start);
    second->Expect(Tags::Message::G_Start);

    EXPECT_EQ(Claim(*outsider), 0) << "not a player";
    EXPECT_EQ(Claim(*second), 1) << "during the countdown";
    Advance(kCountdown + kTurnTime - kEarliness - milliseconds(1));
    EXPECT_EQ(Claim(*second), 1) << "just too early";
    Advance(milliseconds(1));
    second->Send(protocol::TimeEndRequest{});
    for (Player* player : {first.get(), second.get()}) {
        EXPECT_EQ(player->Expect(Tags::Message::G_ChangeTurn).As<protocol::ChangeTurnNotice>().whosTurnID,
                  second->Id());
    }
    EXPECT_EQ(Claim(*first), 1) << "the new turn's clock has just started";
}

TEST_F(TurnClockTest, EveryLineRestartsTheClock) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    BeginMatch({first.get(), second.get()});
    Advance(kCountdown + seconds(10));
    first->SendLine(0);
    first->Expect(Tags::Message::G_lineSelected);
    second->Expect(Tags::Message::G_lineSelected);
    Advance(kTurnTime - kEarliness - milliseconds(1));
    EXPECT_EQ(Claim(*first), 1);
    Advance(milliseconds(1));
    first->Send(protocol::TimeEndRequest{});
    EXPECT_EQ(first->Expect(Tags::Message::G_ChangeTurn).As<protocol::ChangeTurnNotice>().whosTurnID,
              first->Id());
    EXPECT_EQ(second->Expect(Tags::Message::G_ChangeTurn).As<protocol::ChangeTurnNotice>().whosTurnID,
              first->Id());
}

TEST_F(TurnClockTest, TheServerPassesATurnNobodyClaims) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    BeginMatch({first.get(), second.get()});
    Advance(kCountdown + kTurnTime + kPassDelay - milliseconds(1));
    ExpectNothingPending(*first);
    second->Expect(Tags::Message::G_Emoji);
    Advance(milliseconds(1));
    for (Player* player : {first.get(), second.get()}) {
        EXPECT_EQ(player->Expect(Tags::Message::G_ChangeTurn).As<protocol::ChangeTurnNotice>().whosTurnID,
                  second->Id());
    }
    // The passed turn is a turn like any other: its player draws, its clock runs.
    second->SendLine(3);
    EXPECT_EQ(ReadLine(first->Expect(Tags::Message::G_lineSelected)).who, second->Id());
    EXPECT_EQ(ReadLine(second->Expect(Tags::Message::G_lineSelected)).next, first->Id());
}

TEST_F(TurnClockTest, AfterTheRobotsMovesThePlayersClockWaitsForTheReplay) {
    auto player = ConnectPlayer();
    BeginRobotMatch(*player, "SquareBoard_9", match::RobotLevel::Beginner, false, {1, 1});
    Advance(kCountdown);
    player->SendLine(0);
    EXPECT_EQ(ReadLine(player->Expect(Tags::Message::G_lineSelected)).next, kRobotId);
    const int robotLines = ReadRobotTurn(*player);
    ASSERT_GE(robotLines, 1);
    Advance(kReplayStep * robotLines + kTurnTime - kEarliness - milliseconds(1));
    EXPECT_EQ(Claim(*player), 1);
    Advance(milliseconds(1));
    player->Send(protocol::TimeEndRequest{});
    EXPECT_EQ(player->Expect(Tags::Message::G_ChangeTurn).As<protocol::ChangeTurnNotice>().whosTurnID,
              kRobotId);
    // The robot's turn is played at once.
    EXPECT_GE(ReadRobotTurn(*player), 1);
}

TEST_F(TurnClockTest, ARobotThatMovesFirstWaitsForTheCountdownsEnd) {
    auto player = ConnectPlayer();
    BeginRobotMatch(*player, "SquareBoard_9", match::RobotLevel::Expert, true);
    ExpectNothingPending(*player);
    player->SendLine(0);
    EXPECT_EQ(ReadStatus(player->Expect(Tags::Message::G_lineSelected)), 0) << "the robot's turn";
    Advance(kCountdown);
    player->Send(protocol::BotTurnRequest{});
    EXPECT_GE(ReadRobotTurn(*player), 1);
    // Only the first turn waits for the signal; another one changes nothing.
    player->Send(protocol::BotTurnRequest{});
    ExpectNothingPending(*player);
}

TEST_F(TurnClockTest, ARobotFirstTurnNobodySignalsPassesLikeAnyOther) {
    auto player = ConnectPlayer();
    BeginRobotMatch(*player, "SquareBoard_9", match::RobotLevel::Intermediate, true);
    Advance(kCountdown + kTurnTime + kPassDelay);
    EXPECT_EQ(player->Expect(Tags::Message::G_ChangeTurn).As<protocol::ChangeTurnNotice>().whosTurnID,
              player->Id());
    player->Send(protocol::BotTurnRequest{});
    ExpectNothingPending(*player);
    player->SendLine(0);
    EXPECT_EQ(ReadLine(player->Expect(Tags::Message::G_lineSelected)).who, player->Id());
}

}  // namespace
}  // namespace server::match_play_test
