// Players leaving: surrender, lost connections, and the ready reminder that starts a match without
// a player who never got ready. Everyone left hears of it; a match left with one player ends.
#include "tests/server/logic/match/MatchPlayKit.h"

namespace server::match_play_test {
namespace {

// A leave message as plain numbers. In these tests status 1 announces a departure; kind is 0 when
// the player left and 1 when a reminder removed them.
struct LeaveMessage {
    std::uint8_t status = 0;
    std::uint8_t kind = 0;
    std::uint16_t removed = 0;
    std::uint16_t leader = 0;
};

LeaveMessage ReadLeave(const Received& received) {
    const auto read = received.As<protocol::LeaveMatchReply>();
    return {static_cast<std::uint8_t>(read.status), static_cast<std::uint8_t>(read.kind),
            read.removedPlayerID, read.newRoomLeaderID};
}

class LeavingTest : public MatchPlayTest {};

TEST_F(LeavingTest, ASurrenderEndsATwoPlayerMatchAndOnlyTheOneWhoStayedWins) {
    auto leaver = RegisteredPlayer("leaver");
    auto stayer = RegisteredPlayer("stayer");
    BeginMatch({leaver.get(), stayer.get()});
    // One line is played first, so that the match is under way and the player who stays has
    // something to win.
    leaver->SendLine(0);
    leaver->Expect(Tags::Message::G_lineSelected);
    stayer->Expect(Tags::Message::G_lineSelected);

    leaver->Send(protocol::LeaveMatchRequest{});
    // The leaver gets the message too, as the confirmation of the surrender.
    for (Player* player : {leaver.get(), stayer.get()}) {
        const LeaveMessage leave = ReadLeave(player->Expect(Tags::Message::G_leaveRoom));
        EXPECT_EQ(leave.status, 1);
        EXPECT_EQ(leave.kind, 0);
        EXPECT_EQ(leave.removed, leaver->Id());
    }
    const std::vector<GameEndEntry> end = ReadGameEnd(stayer->Expect(Tags::Message::G_gameEnd));
    // Only the player who stayed is listed; the leaver gets no entry and, as checked below,
    // neither experience nor coins.
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].id, stayer->Id());
    EXPECT_GT(end[0].experience, 0);
    // Both accounts start at 0 here, so the stored values must equal the winnings exactly.
    EXPECT_EQ(Account("stayer").xp, end[0].experience);
    EXPECT_EQ(Account("stayer").coins, end[0].coins);
    EXPECT_EQ(Account("leaver").xp, 0u);
    EXPECT_EQ(Account("leaver").coins, 0u);
    EXPECT_EQ(MatchCount(), 0u);

    // Out of the match, a surrender is refused and so is a line.
    leaver->Send(protocol::LeaveMatchRequest{});
    EXPECT_EQ(ReadStatus(leaver->Expect(Tags::Message::G_leaveRoom)), 0);
    stayer->SendLine(1);
    EXPECT_EQ(ReadStatus(stayer->Expect(Tags::Message::G_lineSelected)), 0);
}

TEST_F(LeavingTest, ALostConnectionHandsTheTurnOnAndTheMatchGoesOnWhileTwoAreLeft) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    auto third = ConnectPlayer();
    BeginMatch({first.get(), second.get(), third.get()});
    // Read before the connection is closed, to compare with the id in the messages that follow.
    const ClientId dropped = first->Id();
    first->Client().Close();
    for (Player* player : {second.get(), third.get()}) {
        const LeaveMessage leave = ReadLeave(player->Expect(Tags::Message::G_leaveRoom));
        EXPECT_EQ(leave.removed, dropped);
        // The turn was the dropped player's: everyone is told where it went.
        EXPECT_EQ(player->Expect(Tags::Message::G_ChangeTurn).As<protocol::ChangeTurnNotice>().whosTurnID,
                  second->Id());
    }
    // second can play at once, which shows that the turn was really handed over and not just
    // announced. The next turn goes to third, so the dropped player is no longer in the order.
    second->SendLine(0);
    for (Player* player : {second.get(), third.get()}) {
        EXPECT_EQ(ReadLine(player->Expect(Tags::Message::G_lineSelected)).next, third->Id());
    }

    // A player whose turn it is not leaves: the turn stays.
    second->Client().Close();
    EXPECT_EQ(ReadLeave(third->Expect(Tags::Message::G_leaveRoom)).removed, second->Id());
    // The game end follows the leave message directly, with no turn change between them: it was
    // already third's turn. With one player left the match is over.
    const std::vector<GameEndEntry> end = ReadGameEnd(third->Expect(Tags::Message::G_gameEnd));
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].id, third->Id());
    EXPECT_EQ(MatchCount(), 0u);
}

TEST_F(LeavingTest, TheRobotsOpponentLeavingEndsTheMatch) {
    auto player = ConnectPlayer();
    BeginRobotMatch(*player, "CubeBoard_54", match::RobotLevel::Expert, false);
    player->Send(protocol::LeaveMatchRequest{});
    EXPECT_EQ(ReadLeave(player->Expect(Tags::Message::G_leaveRoom)).removed, player->Id());
    // A robot does not keep a match alive: once its only human opponent has gone, the match is
    // removed.
    EXPECT_EQ(MatchCount(), 0u);
}

TEST_F(LeavingTest, AReminderStartsWithoutAPlayerWhoNeverGotReady) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    auto late = ConnectPlayer();
    ASSERT_TRUE(StartMatch(Room("SquareBoard_9", {first.get(), second.get(), late.get()})));
    first->Send(protocol::ReadyRequest{});
    second->Send(protocol::ReadyRequest{});
    const protocol::EmojiRequest emoji{2};
    // Each request is followed by an emoji that everyone must see first: the request changed nothing.
    const auto expectNothingBut = [&](Player& sender) {
        // If the request had caused a leave or start message, that message would arrive before the
        // emoji and the expectation would fail.
        sender.Send(emoji);
        for (Player* player : {first.get(), second.get(), late.get()}) player->Expect(Tags::Message::G_Emoji);
    };
    first->Send(protocol::ReadyReminderRequest{});  // too soon
    expectNothingBut(*first);
    // The waiting time is over from here on. The next reminder can therefore fail only because its
    // sender is not ready, and the one from second at the same time must work.
    Advance(std::chrono::seconds(30));
    late->Send(protocol::ReadyReminderRequest{});  // from the player who is not ready
    expectNothingBut(*late);

    second->Send(protocol::ReadyReminderRequest{});
    for (Player* player : {first.get(), second.get(), late.get()}) {
        const LeaveMessage leave = ReadLeave(player->Expect(Tags::Message::G_leaveRoom));
        EXPECT_EQ(leave.status, 1);
        // Kind 1 tells a removal by reminder from a player's own departure. The removed player is
        // told as well.
        EXPECT_EQ(leave.kind, 1);
        EXPECT_EQ(leave.removed, late->Id());
    }
    // With late removed, the remaining players are all ready, so the match starts without another
    // request.
    first->Expect(Tags::Message::G_Start);
    second->Expect(Tags::Message::G_Start);
    // Getting ready after the removal does not bring the player back: the line is refused with
    // status 0.
    late->Send(protocol::ReadyRequest{});
    late->SendLine(0);
    EXPECT_EQ(ReadStatus(late->Expect(Tags::Message::G_lineSelected)), 0);
    first->SendLine(0);
    // The turn passes between the two who are left.
    EXPECT_EQ(ReadLine(second->Expect(Tags::Message::G_lineSelected)).next, second->Id());
}

TEST_F(LeavingTest, AMatchLeftWithOnePlayerBeforeItStartedEndsWithNothingWon) {
    auto ready = RegisteredPlayer("ready");
    auto never = RegisteredPlayer("never");
    ASSERT_TRUE(StartMatch(Room("SquareBoard_9", {never.get(), ready.get()})));
    ready->Send(protocol::ReadyRequest{});
    Advance(std::chrono::seconds(30));
    ready->Send(protocol::ReadyReminderRequest{});
    // Removing the other player leaves just one, so the match ends instead of starting.
    EXPECT_EQ(ReadLeave(ready->Expect(Tags::Message::G_leaveRoom)).removed, never->Id());
    EXPECT_EQ(ReadLeave(never->Expect(Tags::Message::G_leaveRoom)).kind, 1);
    const std::vector<GameEndEntry> end = ReadGameEnd(ready->Expect(Tags::Message::G_gameEnd));
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].id, ready->Id());
    // The entry is still sent but with nothing won, unlike the surrender above, which ended a
    // match already being played.
    EXPECT_EQ(end[0].experience, 0);
    EXPECT_EQ(end[0].coins, 0);
    EXPECT_EQ(Account("ready").xp, 0u);
    EXPECT_EQ(MatchCount(), 0u);
}

TEST_F(LeavingTest, APlayerWhoLeavesWhileOthersLoadLetsTheRestStart) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    auto third = ConnectPlayer();
    ASSERT_TRUE(StartMatch(Room("SquareBoard_9", {first.get(), second.get(), third.get()})));
    first->Send(protocol::ReadyRequest{});
    second->Send(protocol::ReadyRequest{});
    // third was the only one not ready. No further ready request will come, so the departure
    // itself must trigger the start, or first and second would go on waiting.
    third->Send(protocol::LeaveMatchRequest{});
    for (Player* player : {first.get(), second.get(), third.get()}) {
        // Kind 0, since third left on their own and was not removed by a reminder.
        EXPECT_EQ(ReadLeave(player->Expect(Tags::Message::G_leaveRoom)).kind, 0);
    }
    first->Expect(Tags::Message::G_Start);
    second->Expect(Tags::Message::G_Start);
}

}  // namespace
}  // namespace server::match_play_test
