// New rooms (tag 11): the reply, public and private rooms, every criterion checked, ads points for
// boards above the player's level, and refusals that leave everything as it was.
#include "tests/server/logic/rooms/RoomsTestKit.h"

namespace server::rooms_test {
namespace {

using CreateRoomTest = RoomsTest;

// Checks the reply field by field against the request, then the room the server keeps. The
// request's values all differ from one another, so two swapped fields would show.
TEST_F(CreateRoomTest, PublicRoomReplyCarriesTheRoomAndTheCreatorLeadsIt) {
    Guest(1);
    Send(1, Request(NewRoom{3, 4, 2, "0", 45, -3, 3}));
    const auto reply = Take<protocol::NewGameReply>(1);
    EXPECT_EQ(Byte(reply.result), 1);
    const std::uint16_t number = reply.roomID;
    // 0 is not a room number: a join to room 0 is answered as an unknown room.
    EXPECT_NE(number, 0);
    EXPECT_EQ(reply.color, 2);  // the guest's first colour
    EXPECT_EQ(reply.password, "0");
    EXPECT_EQ(reply.boardShape, 4);
    EXPECT_EQ(reply.boardSize, 2);
    EXPECT_EQ(reply.capacity, 3);
    EXPECT_EQ(reply.timer, 45);
    EXPECT_EQ(reply.minScore, -3);
    EXPECT_EQ(reply.maxScore, 3);
    EXPECT_EQ(reply.adsPoints, 0);  // ads points, untouched on a free board

    const ServerRoom& room = RoomNumbered(number);
    EXPECT_EQ(room.kind, RoomKind::Public);
    EXPECT_EQ(room.state, RoomState::Waiting);
    EXPECT_EQ(room.leader, 1);
    ASSERT_EQ(room.seats.size(), 1u);
    // Compares addresses: the client must lead to the same room object that its number finds.
    EXPECT_EQ(Rooms().RoomOf(1), &room);
}

// Only the exact text "0" means public. "00" is close enough to catch a check that reads it as a
// number or looks at the first character, and the shorter and longer near misses show that the
// whole password counts.
TEST_F(CreateRoomTest, AnyPasswordButZeroMakesAPrivateRoomThatKeepsNoPlainText) {
    Guest(1);
    Send(1, Request(NewRoom{.password = "00"}));
    const auto reply = Take<protocol::NewGameReply>(1);
    ASSERT_EQ(Byte(reply.result), 1);
    const std::uint16_t number = reply.roomID;
    EXPECT_EQ(reply.password, "00");  // echoed to its creator only
    const ServerRoom& room = RoomNumbered(number);
    EXPECT_EQ(room.kind, RoomKind::Private);
    EXPECT_TRUE(room.password.Matches("00"));
    EXPECT_FALSE(room.password.Matches("0"));
    EXPECT_FALSE(room.password.Matches(""));
    EXPECT_FALSE(room.password.Matches("000"));
}

// Fields a row leaves out keep the defaults of NewRoom, which are accepted, so the refusal comes
// from the values the row sets. 65535 and 255 mean "any" in a search but are no board to create.
TEST_F(CreateRoomTest, EveryBadCriterionIsRefusedAndNothingIsCreated) {
    struct Case {
        const char* what;
        NewRoom room;
    };
    const Case cases[] = {
        {"one player", {.players = 1}},
        {"five players", {.players = 5}},
        {"no players", {.players = 0}},
        {"shape past the catalogue", {.shape = 6}},
        {"the any-shape of searches", {.shape = 65535}},
        {"cube has two sizes", {.shape = 0, .size = 2}},
        {"rhombus has one size", {.shape = 2, .size = 1}},
        {"the any-size of searches", {.shape = 4, .size = 255}},
        {"timer below 15", {.timer = 10}},
        {"timer above 60", {.timer = 65}},
        {"timer off the 5-second steps", {.timer = 32}},
        {"timer 0", {.timer = 0}},
        {"lowest value 0", {.minScore = 0, .maxScore = 2}},
        {"lowest value below -3", {.minScore = -4, .maxScore = 2}},
        {"highest value above 3", {.minScore = 1, .maxScore = 4}},
        {"highest value below 1", {.minScore = -2, .maxScore = -1}},
        {"lowest above highest", {.minScore = 3, .maxScore = 2}},
        {"empty private password", {.password = ""}},
        {"overlong private password", {.password = std::string(33, '7')}},
        {"control character in the password", {.password = "12\n34"}},
    };
    Guest(1);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        Send(1, Request(row.room));
        EXPECT_EQ(Status(1, Tag::RM_NewGameReq), 2);
        // The client must still be without a room after each row; otherwise the next row would be
        // refused for that and not for its own criterion.
        EXPECT_EQ(Rooms().RoomOf(1), nullptr);
        EXPECT_EQ(Rooms().RoomsOnline(), 0);
    }
    // The edges that are allowed.
    CreateRoom(1, NewRoom{.players = 4,
                          .shape = 4,
                          .size = 2,
                          .password = std::string(32, '9'),
                          .timer = 60,
                          .minScore = 3,
                          .maxScore = 3});
}

// Two different refusals: 4 for a client that is connected but not signed in, 3 for one that has a
// room. A robot game counts as a second room as well, and the first room stays as it was.
TEST_F(CreateRoomTest, RefusedWhenNotSignedInOrAlreadyInARoom) {
    Connect(1);
    Send(1, Request(NewRoom{}));
    EXPECT_EQ(Status(1, Tag::RM_NewGameReq), 4);

    Guest(2);
    const std::uint16_t first = CreateRoom(2);
    Send(2, Request(NewRoom{}));
    EXPECT_EQ(Status(2, Tag::RM_NewGameReq), 3);
    Send(2, Request(NewRobotGame{}));
    EXPECT_EQ(Status(2, Tag::RM_NewGameReq_PC), 3);
    EXPECT_EQ(Rooms().RoomOf(2)->number, first);
    EXPECT_EQ(Rooms().RoomsOnline(), 1);
}

// The cost is the gap between the board's level and the player's, at most 5. The pyramid lies 9
// levels above a new player and costs 5, so 4 points are refused and 5 leave 0; the shed takes 9
// down to 4. At level 4 the rhombus is one level away and costs 1.
TEST_F(CreateRoomTest, BoardsAboveThePlayersLevelCostAdsPoints) {
    struct Case {
        const char* what;
        std::uint32_t xp;
        std::uint8_t points;
        std::uint16_t shape;
        std::uint8_t result;
        std::uint8_t pointsAfter;
    };
    // Level 1 at 0 XP, level 4 at 105 XP (30 + 35 + 40 to pass levels 1 to 3).
    const Case cases[] = {
        {"free board", 0, 3, 4, 1, 3},
        {"pyramid, level gap 9 capped at 5, short by one", 0, 4, 1, 6, 4},
        {"pyramid with exactly 5", 0, 5, 1, 1, 0},
        {"shed with more than needed", 0, 9, 3, 1, 4},
        {"rhombus at level 4 costs 1", 105, 1, 2, 1, 0},
        {"rhombus at level 4 with none", 105, 0, 2, 6, 0},
    };
    ClientId client = 1;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // A new client and account for each row, since experience and points are set at
        // registration and an earlier room would block the next request.
        const std::string name = "player" + std::to_string(client);
        Registered(client, name, row.xp, row.points);
        Send(client, Request(NewRoom{.shape = row.shape}));
        const auto reply = Take<protocol::NewGameReply>(client);
        EXPECT_EQ(Byte(reply.result), row.result);
        if (row.result == 1) {
            EXPECT_EQ(reply.adsPoints, row.pointsAfter);
            EXPECT_NE(Rooms().RoomOf(client), nullptr);
        } else {
            EXPECT_EQ(Rooms().RoomOf(client), nullptr);
        }
        // Checked for both outcomes: a refusal must not take points, and a payment must reach the
        // store as well as the reply.
        EXPECT_EQ(StoredAdsPoints(name), row.pointsAfter);
        ++client;
    }
}

// The result is the same 6 that an account short of points gets.
TEST_F(CreateRoomTest, AGuestCannotPlayALockedBoard) {
    Guest(1);
    Send(1, Request(NewRoom{.shape = 2}));
    EXPECT_EQ(Status(1, Tag::RM_NewGameReq), 6);
}

// Sends every proper beginning of each request, from no bytes at all up to one byte short. The
// expected byte differs by tag: 2 for the three that create a game, 0 for the others.
TEST_F(CreateRoomTest, TruncatedRequestsAreRefusedWithTheirFailureByte) {
    struct Case {
        Tag tag;
        wire::MessageWriter whole;
        std::uint8_t failure;
    };
    // Room 1 does not exist here. A complete join would be answered with 3, so the expected 0
    // shows that the cut itself was noticed.
    const wire::MessageWriter join = protocol::Encode(protocol::JoinRoomRequest{1, "0"});
    // A search with any shape and any size is valid when whole, so only the missing bytes can make
    // it fail.
    protocol::RoomSearchRequest anyBoard;
    anyBoard.form = protocol::SearchForm::ByBoard;
    anyBoard.boardShapeIndx = protocol::RoomSearchRequest::kAnyShape;
    anyBoard.boardSizeIndx = protocol::RoomSearchRequest::kAnySize;
    const wire::MessageWriter search = protocol::Encode(anyBoard);
    const wire::MessageWriter start = protocol::Encode(protocol::StartGameRequest{1});
    const wire::MessageWriter rematch = protocol::Encode(protocol::RematchPcRequest{0});
    const Case cases[] = {
        {Tag::RM_NewGameReq, Write(NewRoom{}), 2}, {Tag::RM_NewGameReq_PC, Write(NewRobotGame{}), 2},
        {Tag::RM_Rematch_PC, rematch, 2},          {Tag::RM_JoinRoom_Search, join, 0},
        {Tag::RM_RoomSearch, search, 0},           {Tag::RM_StartGame, start, 0},
    };
    Guest(1);
    for (const Case& row : cases) {
        const std::span<const std::uint8_t> bytes = row.whole.Bytes();
        // The bound leaves out the full length on purpose, as the complete message might succeed.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            SCOPED_TRACE("tag " + std::to_string(TagValue(row.tag)) + " cut at " + std::to_string(cut));
            wire::MessageWriter truncated;
            for (std::size_t i = 0; i < cut; ++i) {
                truncated.WriteByte(bytes[i]);
            }
            Send(1, row.tag, truncated);
            EXPECT_EQ(Status(1, row.tag), row.failure);
            EXPECT_EQ(Rooms().RoomOf(1), nullptr);
        }
    }
    // Neither a start nor a robot game may have come out of a truncated request.
    EXPECT_TRUE(starter_.started.empty());
    CreateRoom(1);  // nothing was left half done
}

// Covers both ways a password comes in: creating a room and a wrong attempt to join. Waiting for
// status 2 makes sure the attempt was handled before the log is searched.
TEST_F(CreateRoomTest, PasswordsNeverReachTheLog) {
    Guest(1);
    CreateRoom(1, NewRoom{.password = "48151623"});
    Guest(2);
    SendJoin(2, Rooms().RoomOf(1)->number, "99999999");
    EXPECT_EQ(Status(2, Tag::RM_JoinRoom_Search), 2);
    EXPECT_FALSE(LogContains("48151623"));
    EXPECT_FALSE(LogContains("99999999"));
}

TEST_F(CreateRoomTest, RoomNumbersAreNotReusedAtOnce) {
    Guest(1);
    const std::uint16_t first = CreateRoom(1);
    Send(1, protocol::LeaveRoomRequest{});
    // The only member has left, so the room is gone and its number is free. The next room must
    // still get another one, or a late request for the old number would reach the wrong room.
    EXPECT_EQ(Rooms().Find(first), nullptr);
    const std::uint16_t second = CreateRoom(1);
    EXPECT_NE(second, first);
}

}  // namespace
}  // namespace server::rooms_test
