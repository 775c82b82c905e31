// Games against the robot (tag 12) and rematches (tag 34): the robot as the second player, the
// match handed over at once, ads points paid for each match, and refusals.
#include "tests/server/logic/rooms/RoomsTestKit.h"

namespace server::rooms_test {
namespace {

using RobotRoomTest = RoomsTest;

// ReadRobotReply fills this by position, so the fields must stay in the same order as its list.
struct RobotReply {
    std::uint8_t result = 0;
    std::uint16_t room = 0;
    std::uint16_t color = 0;
    std::uint16_t shape = 0;
    std::uint8_t size = 0;
    std::uint8_t timer = 0;
    std::int8_t minScore = 0;
    std::int8_t maxScore = 0;
    std::uint16_t robot = 0;
    std::string robotName;
    std::uint16_t robotColor = 0;
    std::uint16_t first = 0;
    std::uint8_t adsPoints = 0;
};

// Tags 12 and 34 answer alike.
RobotReply ReadRobotReply(Reply reply) {
    const auto read = protocol::Decode<protocol::RobotMatchReply>(reply.reader);
    // Nothing may remain after decoding; a longer message would mean that the layout and the reply
    // disagree.
    EXPECT_EQ(reply.reader.Remaining(), 0u);
    return {Byte(read.result), read.roomID,     read.color,    read.boardShape, read.boardSize,
            read.timer,        read.minScore,   read.maxScore, read.robotID,    read.robotName,
            read.robotColor,   read.whosTurnID, read.adsPoints};
}

// The level is not checked here, so a test can send one that does not exist.
wire::MessageWriter RematchLevel(std::uint8_t level) {
    return protocol::Encode(protocol::RematchPcRequest{level});
}

TEST_F(RobotRoomTest, TheRobotIsTheSecondPlayerNamedByItsLevelAndTheMatchStartsAtOnce) {
    const struct {
        std::uint8_t level;
        const char* name;
    } levels[] = {{0, "Beginner_PC"}, {1, "Intermediate_PC"}, {2, "Expert_PC"}};
    ClientId client = 1;
    for (const auto& row : levels) {
        SCOPED_TRACE(row.name);
        Guest(client);
        Send(client, Request(NewRobotGame{4, 2, row.level, 25, -3, 2}));
        const RobotReply reply = ReadRobotReply(Take(client, Tag::RM_NewGameReq_PC));
        ASSERT_EQ(reply.result, 1);
        EXPECT_EQ(reply.shape, 4);
        EXPECT_EQ(reply.size, 2);
        EXPECT_EQ(reply.timer, 25);
        EXPECT_EQ(reply.minScore, -3);
        EXPECT_EQ(reply.maxScore, 2);
        EXPECT_EQ(reply.robot, kRobotPlayerNumber);
        EXPECT_EQ(reply.robotName, row.name);
        // The colours themselves are not fixed, only that the two players differ.
        EXPECT_NE(reply.robotColor, reply.color);
        EXPECT_TRUE(reply.first == client || reply.first == kRobotPlayerNumber);

        // Clients count up with the rows and each starts one match, so the client number is also
        // the number of starts: 2 on the second row.
        ASSERT_EQ(starter_.started.size(), static_cast<std::size_t>(client));
        const ServerRoom& handed = starter_.started.back();
        EXPECT_EQ(handed.number, reply.room);
        EXPECT_EQ(handed.kind, RoomKind::Robot);
        ASSERT_EQ(handed.seats.size(), 2u);
        // Seats are turned so that the first mover comes first, which may be the robot. The leader
        // checked below is the human in either case.
        EXPECT_EQ(handed.seats[0].client, reply.first);
        const RoomSeat* robot = handed.Seat(kRobotPlayerNumber);
        ASSERT_NE(robot, nullptr);
        EXPECT_EQ(robot->robotLevel, match::RobotLevelFromIndex(row.level));
        EXPECT_EQ(robot->player.name, row.name);
        EXPECT_EQ(handed.leader, client);

        const ServerRoom& room = RoomNumbered(reply.room);
        EXPECT_EQ(room.state, RoomState::Playing);
        // The robot takes the second of two seats, so no place is left for another player.
        EXPECT_TRUE(room.IsFull());
        ++client;
    }
}

TEST_F(RobotRoomTest, BadRequestsAndRefusedMatchesLeaveNothingBehind) {
    Registered(1, "rich", 0, 8);
    struct Case {
        const char* what;
        NewRobotGame game;
        std::uint8_t result;
    };
    // The accepted case has to come last: it puts the client into a running match, while the
    // refused ones before it must leave the client free to ask again.
    const Case cases[] = {
        {"level 3", {.level = 3}, 2},
        {"shape past the catalogue", {.shape = 9}, 2},
        {"timer off the steps", {.timer = 31}, 2},
        {"land value 0", {.minScore = 0}, 2},
        {"the rhombus at level 1", {.shape = 2, .size = 0}, 1},  // costs 4 of 8
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        Send(1, Request(row.game));
        EXPECT_EQ(ReadRobotReply(Take(1, Tag::RM_NewGameReq_PC)).result, row.result);
    }
    // 8 less the 4 for the rhombus, so the four refused requests cost nothing.
    EXPECT_EQ(StoredAdsPoints("rich"), 4);
    // The match is running and a leave request would be refused, so the player is taken out the
    // way the match service does it. That closes the room and frees the client for the next
    // requests.
    Rooms().PlayerLeftMatch(Rooms().RoomOf(1)->number, 1);
    EXPECT_EQ(Rooms().RoomsOnline(), 0);

    Send(1, Request(NewRobotGame{.shape = 1, .size = 0}));  // costs 5 of 4
    EXPECT_EQ(Status(1, Tag::RM_NewGameReq_PC), 6);
    // The points are enough this time, so the answer is 0 for the refusing match service and not 6
    // for missing points. The balance must be back at 4 and the room gone.
    starter_.accept = false;
    Send(1, Request(NewRobotGame{.shape = 2, .size = 0}));  // costs 4 of 4
    EXPECT_EQ(Status(1, Tag::RM_NewGameReq_PC), 0);
    EXPECT_EQ(StoredAdsPoints("rich"), 4) << "given back";
    EXPECT_EQ(Rooms().RoomOf(1), nullptr);
    EXPECT_EQ(Rooms().RoomsOnline(), 0);
}

TEST_F(RobotRoomTest, ARematchNeedsTheMatchToBeOverAndPaysAgain) {
    // Four points pay for exactly one game on this board, which leaves nothing for a rematch.
    Registered(1, "player", 0, 4);
    Send(1, Request(NewRobotGame{.shape = 2, .size = 0, .level = 0}));
    const RobotReply first = ReadRobotReply(Take(1, Tag::RM_NewGameReq_PC));
    ASSERT_EQ(first.result, 1);
    EXPECT_EQ(first.adsPoints, 0);  // level 1 against the rhombus' 5: 4 points

    Send(1, Tag::RM_Rematch_PC, RematchLevel(0));
    EXPECT_EQ(Status(1, Tag::RM_Rematch_PC), 5) << "the match is still on";
    // Ending the match lifts the refusal with 5, so the next answer shows the empty balance: the
    // rematch costs 4 again and 0 are left.
    Rooms().MatchEnded(first.room);
    Send(1, Tag::RM_Rematch_PC, RematchLevel(0));
    EXPECT_EQ(Status(1, Tag::RM_Rematch_PC), 6);
    // The points are still missing, yet the answer is 2 and not 6, so the level is checked before
    // the payment.
    Send(1, Tag::RM_Rematch_PC, RematchLevel(7));
    EXPECT_EQ(Status(1, Tag::RM_Rematch_PC), 2);
    EXPECT_EQ(starter_.started.size(), 1u);
    // Refused rematches keep the room waiting, and only the first game ever reached the starter.
    EXPECT_EQ(RoomNumbered(first.room).state, RoomState::Waiting);
}

TEST_F(RobotRoomTest, ARematchPlaysTheSameBoardAtTheLevelAskedFor) {
    Guest(1);
    Send(1, Request(NewRobotGame{.shape = 0, .size = 1, .level = 0, .timer = 15}));
    const RobotReply first = ReadRobotReply(Take(1, Tag::RM_NewGameReq_PC));
    ASSERT_EQ(first.result, 1);
    Rooms().MatchEnded(first.room);

    // The rematch sends nothing but a level. Shape, size and timer must therefore come from the
    // room, which keeps its number and the player's colour, while the robot changes from level 0
    // to 2.
    Send(1, Tag::RM_Rematch_PC, RematchLevel(2));
    const RobotReply again = ReadRobotReply(Take(1, Tag::RM_Rematch_PC));
    ASSERT_EQ(again.result, 1);
    EXPECT_EQ(again.room, first.room);
    EXPECT_EQ(again.shape, 0);
    EXPECT_EQ(again.size, 1);
    EXPECT_EQ(again.timer, 15);
    EXPECT_EQ(again.color, first.color);
    EXPECT_EQ(again.robotName, "Expert_PC");
    // Must hold before the second entry is read below.
    ASSERT_EQ(starter_.started.size(), 2u);
    EXPECT_EQ(starter_.started[1].Seat(kRobotPlayerNumber)->robotLevel, match::RobotLevel::Expert);
    EXPECT_EQ(RoomNumbered(first.room).state, RoomState::Playing);
}

TEST_F(RobotRoomTest, ARematchOutsideARobotRoomIsRefused) {
    Guest(1);
    Guest(2);
    // Having no room and sitting in a room without a robot are both answered with 5.
    Send(1, Tag::RM_Rematch_PC, RematchLevel(0));
    EXPECT_EQ(Status(1, Tag::RM_Rematch_PC), 5);
    const std::uint16_t number = CreateRoom(1);
    Join(2, number);
    Send(1, Tag::RM_Rematch_PC, RematchLevel(0));
    EXPECT_EQ(Status(1, Tag::RM_Rematch_PC), 5);
    // Connected but not entered as a guest. This client has no room either, so the answer 4 shows
    // that this is checked before the room.
    Connect(3);
    Send(3, Tag::RM_Rematch_PC, RematchLevel(0));
    EXPECT_EQ(Status(3, Tag::RM_Rematch_PC), 4);
    EXPECT_TRUE(starter_.started.empty());
}

TEST_F(RobotRoomTest, LeavingARobotRoomClosesIt) {
    Guest(1);
    Send(1, Request(NewRobotGame{}));
    const RobotReply reply = ReadRobotReply(Take(1, Tag::RM_NewGameReq_PC));
    // The match has to end first, as a leave during it is refused with status 0.
    Rooms().MatchEnded(reply.room);
    Send(1, protocol::LeaveRoomRequest{});
    const auto left = Take<protocol::LeaveRoomReply>(1);
    EXPECT_EQ(Byte(left.status), 1);
    EXPECT_EQ(left.removedPlayerID, 1);
    // The robot cannot take over the lead, so the room closes although its seat was still taken.
    EXPECT_EQ(left.newRoomLeaderID, 0);
    EXPECT_EQ(Rooms().Find(reply.room), nullptr);
}

}  // namespace
}  // namespace server::rooms_test
