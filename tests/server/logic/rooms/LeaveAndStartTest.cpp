// Leaving (tag 13) and lost connections with the leader handed on, starting (tag 19) and the
// hand-over to the match service and back, and the online room counter (tag 23).
#include <algorithm>

#include "tests/server/logic/rooms/RoomsTestKit.h"

namespace server::rooms_test {
namespace {

// The reply to a leave, cut down to plain integers so that its fields compare directly with
// literals. A leader of 0 means that nobody is left to lead.
struct LeaveNotice {
    std::uint8_t status;
    std::uint16_t leaver;
    std::uint16_t leader;
};

LeaveNotice ReadLeave(const protocol::LeaveRoomReply& reply) {
    return {Byte(reply.status), reply.removedPlayerID, reply.newRoomLeaderID};
}

class LeaveAndStartTest : public RoomsTest {
protected:
    // Players 1, 2 and 3 in one room led by 1.
    std::uint16_t RoomOfThree() {
        // The joins run in the order 1, 2, 3, and the hand-over tests depend on it: when 1 goes,
        // the lead passes to 2, or to 3 if 2 has already gone. With four places for three players
        // the room is not full.
        Guest(1);
        Guest(2);
        Guest(3);
        const std::uint16_t number = CreateRoom(1, NewRoom{.players = 4});
        Join(2, number);
        Join(3, number);
        return number;
    }
    // The number is a parameter rather than the sender's own room, so a test can name a wrong
    // room. The reply is left for the caller to take.
    void SendStart(ClientId client, std::uint16_t number) {
        Send(client, protocol::StartGameRequest{number});
    }
};

TEST_F(LeaveAndStartTest, EveryMemberHearsOfALeaveAndTheLeaderIsHandedOn) {
    const std::uint16_t number = RoomOfThree();
    Send(2, protocol::LeaveRoomRequest{});  // not the leader
    // The leaver gets the same notice as the two who stay, and the leader in it is unchanged
    // because 2 did not lead.
    for (const ClientId member : {ClientId{1}, ClientId{2}, ClientId{3}}) {
        const LeaveNotice notice = ReadLeave(Take<protocol::LeaveRoomReply>(member));
        EXPECT_EQ(notice.status, 1);
        EXPECT_EQ(notice.leaver, 2);
        EXPECT_EQ(notice.leader, 1);
    }
    Send(1, protocol::LeaveRoomRequest{});  // the leader: the next player in seat order leads
    EXPECT_EQ(ReadLeave(Take<protocol::LeaveRoomReply>(1)).leader, 3);
    EXPECT_EQ(ReadLeave(Take<protocol::LeaveRoomReply>(3)).leader, 3);
    // Player 2 went before this second leave, so no notice of it may reach them.
    EXPECT_EQ(CountTo(2), 0u);
    EXPECT_EQ(RoomNumbered(number).leader, 3);
    EXPECT_EQ(Rooms().RoomOf(1), nullptr);

    // With no player left to take the lead, the leave still succeeds with status 1, but the notice
    // names leader 0 and the number no longer finds a room.
    Send(3, protocol::LeaveRoomRequest{});  // the last one: the room goes
    const LeaveNotice last = ReadLeave(Take<protocol::LeaveRoomReply>(3));
    EXPECT_EQ(last.status, 1);
    EXPECT_EQ(last.leader, 0);
    EXPECT_EQ(Rooms().Find(number), nullptr);
}

TEST_F(LeaveAndStartTest, LeavingOutsideARoomOrDuringAMatchIsRefused) {
    Guest(1);
    Send(1, protocol::LeaveRoomRequest{});
    // A refusal has status 0 and still carries the asker's own number as the leaver, so the status
    // alone tells it from a real leave.
    const LeaveNotice outside = ReadLeave(Take<protocol::LeaveRoomReply>(1));
    EXPECT_EQ(outside.status, 0);
    EXPECT_EQ(outside.leaver, 1);

    // A robot game is playing as soon as it is created, so no start request is needed to get a
    // running match. The refused leave must keep the room open.
    const std::uint16_t number = CreateRobotGame(1);
    Send(1, protocol::LeaveRoomRequest{});
    EXPECT_EQ(ReadLeave(Take<protocol::LeaveRoomReply>(1)).status, 0);
    EXPECT_NE(Rooms().Find(number), nullptr);
}

TEST_F(LeaveAndStartTest, ALostConnectionLeavesTheRoomAndTheOthersAreTold) {
    const std::uint16_t number = RoomOfThree();
    // No leave request is sent here. The others get the same notice as for a leave, with 2 leading
    // as the next in seat order, while the lost client gets nothing.
    Disconnect(1);
    for (const ClientId member : {ClientId{2}, ClientId{3}}) {
        const LeaveNotice notice = ReadLeave(Take<protocol::LeaveRoomReply>(member));
        EXPECT_EQ(notice.status, 1);
        EXPECT_EQ(notice.leaver, 1);
        EXPECT_EQ(notice.leader, 2);
    }
    EXPECT_EQ(CountTo(1), 0u);
    EXPECT_EQ(RoomNumbered(number).leader, 2);
    EXPECT_EQ(RoomNumbered(number).seats.size(), 2u);
    // Player 3 goes before the leader 2, so the last loss is the leader's own, and it must close
    // the room.
    Disconnect(3);
    Disconnect(2);
    EXPECT_EQ(Rooms().Find(number), nullptr);
    EXPECT_EQ(Rooms().RoomsOnline(), 0);
}

TEST_F(LeaveAndStartTest, ALostConnectionDuringAMatchGoesThroughTheMatch) {
    const std::uint16_t number = RoomOfThree();
    SendStart(1, number);
    // The rest holds only for a running match: in a waiting room the rooms themselves would tell
    // the others, as in the test above.
    ASSERT_EQ(RoomNumbered(number).state, RoomState::Playing);
    Disconnect(1);
    ASSERT_EQ(starter_.left.size(), 1u);
    EXPECT_EQ(starter_.left[0].client, 1);
    // The recorded room still has a seat for 1 while the live room checked below has none, which
    // shows that the match is called before the seat is removed.
    EXPECT_NE(starter_.left[0].room.Seat(1), nullptr) << "the match sees the room before the leave";
    EXPECT_EQ(CountSinceRequest(), 0u) << "the match tells the others, not the rooms";
    EXPECT_EQ(RoomNumbered(number).Seat(1), nullptr);
    // A start may turn the seat order, so the expected leader is worked out from the recorded room
    // instead of being written as a number.
    EXPECT_EQ(RoomNumbered(number).leader, starter_.left[0].room.LeaderAfter(1));
}

TEST_F(LeaveAndStartTest, TheLeaderStartsAndEveryMemberHearsWhoMovesFirst) {
    const std::uint16_t number = RoomOfThree();
    SendStart(1, number);
    ASSERT_EQ(starter_.started.size(), 1u);
    const ServerRoom& handed = starter_.started[0];
    EXPECT_EQ(handed.number, number);
    ASSERT_EQ(handed.seats.size(), 3u);
    const ClientId first = handed.seats[0].client;
    // The seats keep their order around the table, starting from whoever moves first.
    const std::vector<ClientId> around = {1, 2, 3, 1, 2};
    const auto at = std::find(around.begin(), around.end(), first);
    ASSERT_NE(at, around.end());
    EXPECT_EQ(handed.seats[1].client, *(at + 1));
    EXPECT_EQ(handed.seats[2].client, *(at + 2));
    for (const ClientId member : {ClientId{1}, ClientId{2}, ClientId{3}}) {
        const auto started = Take<protocol::StartGameReply>(member);
        EXPECT_EQ(Byte(started.result), 1);
        // RoomOfThree sets only the player count, so the board is the one a NewRoom has by
        // default.
        EXPECT_EQ(started.boardShape, 0);
        EXPECT_EQ(started.boardSize, 0);
        EXPECT_EQ(started.whosTurnID, first);
    }
    EXPECT_EQ(RoomNumbered(number).state, RoomState::Playing);
    // Turning the seats does not move the lead: 1 still leads even when another player moves
    // first.
    EXPECT_EQ(RoomNumbered(number).leader, 1);
}

TEST_F(LeaveAndStartTest, StartsAreRefusedUnlessTheLeaderOfAWaitingRoomWithTwoPlayersAsks) {
    Guest(1);
    Guest(2);
    // Client 4 never joins, and serves below as the asker from outside the room.
    Guest(4);
    const std::uint16_t number = CreateRoom(1);
    SendStart(1, number);
    EXPECT_EQ(Status(1, Tag::RM_StartGame), 0) << "alone";
    Join(2, number);
    SendStart(2, number);
    EXPECT_EQ(Status(2, Tag::RM_StartGame), 0) << "not the leader";
    // A refusal goes to the asker alone, so the leader hears nothing of 2's attempt.
    EXPECT_EQ(CountTo(1), 0u);
    SendStart(1, static_cast<std::uint16_t>(number + 1));
    EXPECT_EQ(Status(1, Tag::RM_StartGame), 0) << "another room's number";
    SendStart(4, number);
    EXPECT_EQ(Status(4, Tag::RM_StartGame), 0) << "not in the room";
    // All other conditions now hold, so this refusal can come only from the match service. The
    // room must fall back to waiting, or the accepted start below would fail.
    starter_.accept = false;
    SendStart(1, number);
    EXPECT_EQ(Status(1, Tag::RM_StartGame), 0) << "the match service refused";
    EXPECT_EQ(CountTo(2), 0u);
    EXPECT_EQ(RoomNumbered(number).state, RoomState::Waiting);
    starter_.accept = true;
    SendStart(1, number);
    EXPECT_EQ(Byte(Take<protocol::StartGameReply>(1).result), 1);
    SendStart(1, number);
    EXPECT_EQ(Status(1, Tag::RM_StartGame), 0) << "already playing";
    // The starter records the start it refused as well as the one it accepted, which makes two.
    // The other attempts were turned down before reaching it.
    EXPECT_EQ(starter_.started.size(), 2u);
}

TEST_F(LeaveAndStartTest, TheMatchServiceHandsTheRoomBack) {
    const std::uint16_t number = RoomOfThree();
    SendStart(1, number);
    // The leader surrenders: the rooms hand the lead on and say who leads now.
    EXPECT_EQ(Rooms().PlayerLeftMatch(number, 1), RoomNumbered(number).leader);
    EXPECT_NE(RoomNumbered(number).leader, 1);
    EXPECT_EQ(Rooms().RoomOf(1), nullptr);
    EXPECT_EQ(Rooms().PlayerLeftMatch(number, 1), RoomNumbered(number).leader) << "twice changes nothing";
    // Kept in a local because the room's own leader changes once this player leaves below.
    const ClientId leader = RoomNumbered(number).leader;
    Rooms().MatchEnded(number);
    EXPECT_EQ(RoomNumbered(number).state, RoomState::Waiting);
    Rooms().MatchEnded(999);  // no such room: nothing happens

    SendStart(leader, number);
    EXPECT_EQ(Byte(Take<protocol::StartGameReply>(leader).result), 1) << "the room can start again";
    // Player 1 has gone, so the members are 2 and 3, and this picks the one who does not lead.
    const ClientId other = leader == 2 ? 3 : 2;
    // A result other than 0 names the player who leads now. 0 means the room has closed, and the
    // same answer comes back when the room was already gone.
    EXPECT_NE(Rooms().PlayerLeftMatch(number, leader), 0);
    EXPECT_EQ(Rooms().PlayerLeftMatch(number, other), 0) << "nobody left: the room is gone";
    EXPECT_EQ(Rooms().Find(number), nullptr);
    EXPECT_EQ(Rooms().PlayerLeftMatch(number, other), 0);
}

TEST_F(LeaveAndStartTest, TheOnlineCounterCountsOpenRooms) {
    Guest(1);
    Guest(2);
    // Player 3 asks for the count before being in any room, so the counter needs no membership.
    Guest(3);
    EXPECT_EQ(RoomsOnlineCounter(1), 0);
    const std::uint16_t number = CreateRoom(1);
    // A room that is already playing against the robot counts as well, which gives 2 together with
    // the waiting one.
    CreateRobotGame(2);
    EXPECT_EQ(RoomsOnlineCounter(3), 2);
    Join(3, number);
    EXPECT_EQ(RoomsOnlineCounter(3), 2);
    // Once both members have left, the first room closes and only the robot game still counts.
    Send(1, protocol::LeaveRoomRequest{});
    Send(3, protocol::LeaveRoomRequest{});
    EXPECT_EQ(RoomsOnlineCounter(3), 1);
    // Losing the only human during the match closes the robot room too.
    Disconnect(2);
    EXPECT_EQ(RoomsOnlineCounter(3), 0);
}

}  // namespace
}  // namespace server::rooms_test
