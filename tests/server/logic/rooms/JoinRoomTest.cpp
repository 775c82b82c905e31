// Joining: by number with a password (tag 18), at random (tag 14), the notices that follow (tags 15
// and 16), and searches by number and by board (tag 17).
#include <set>

#include "tests/server/logic/rooms/RoomsTestKit.h"

namespace server::rooms_test {
namespace {

using JoinRoomTest = RoomsTest;

using Member = protocol::RoomMember;

// Looks at a join from both sides: the joiner gets one message with the room and its members, and
// each earlier member gets one about the joiner. The third seat is used so that there are two
// members to list and two to tell.
TEST_F(JoinRoomTest, TheJoinerGetsTheRoomAndTheMembersAndTheMembersGetTheJoiner) {
    Registered(1, "alice", 200);
    Registered(2, "bruno", 40);
    Registered(3, "carla");
    const std::uint16_t number = CreateRoom(1, NewRoom{.players = 3,
                                                       .shape = 4,
                                                       .size = 1,
                                                       .password = "0",
                                                       .timer = 20,
                                                       .minScore = -2,
                                                       .maxScore = 3});
    Join(2, number);

    // SendJoin only sends, which leaves the reply for the test to take apart.
    SendJoin(3, number, "0");
    const auto joined = Take<protocol::JoinRoomRequesterNotice>(3);
    EXPECT_EQ(joined.roomID, number);
    EXPECT_EQ(joined.leaderID, 1);
    EXPECT_EQ(joined.boardShape, 4);
    EXPECT_EQ(joined.boardSize, 1);
    EXPECT_EQ(joined.timer, 20);
    EXPECT_EQ(joined.minScore, -2);
    EXPECT_EQ(joined.maxScore, 3);
    EXPECT_EQ(joined.capacity, 3);
    EXPECT_EQ(joined.status, 0);  // public
    const std::uint16_t ownColor = joined.color;
    const std::vector<Member>& members = joined.members;
    // The joiner is not in the list; its own colour comes in a separate field.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].ID, 1);
    EXPECT_EQ(members[0].name, "alice");
    EXPECT_EQ(members[0].totalXP, 200u);
    EXPECT_EQ(members[1].ID, 2);
    EXPECT_EQ(members[1].name, "bruno");
    // Everyone has the default colours 2 to 5: each seat gets the first one still free.
    EXPECT_EQ(members[0].color, 2);
    EXPECT_EQ(members[1].color, 3);
    // Seats one and two hold colours 2 and 3, so the third player's first free default is 4.
    EXPECT_EQ(ownColor, 4);

    for (const ClientId member : {ClientId{1}, ClientId{2}}) {
        const auto notice = Take<protocol::JoinRoomPlayersNotice>(member);
        EXPECT_EQ(notice.ID, 3);
        EXPECT_EQ(notice.name, "carla");
        EXPECT_EQ(notice.color, ownColor);
        EXPECT_EQ(notice.totalXP, 0u);
        EXPECT_EQ(notice.iconTagValue, 0);
        EXPECT_EQ(notice.frameTagValue, 0);
    }
    // The joiner must get only its room message and not the notice about itself.
    EXPECT_EQ(CountTo(3), 1u);
    EXPECT_EQ(RoomNumbered(number).seats.size(), 3u);
}

// Guards against showing the experience a member had on entering the room. Alice enters with 10
// and gains 50 in the store while the match is on, so the newcomer must see 60.
TEST_F(JoinRoomTest, AJoinerAfterAMatchSeesTheMembersExperienceAsTheMatchLeftIt) {
    Registered(1, "alice", 10);
    Registered(2, "bruno");
    Registered(3, "carla");
    const std::uint16_t number = CreateRoom(1, NewRoom{.players = 3});
    Join(2, number);
    Send(1, protocol::StartGameRequest{number});
    ASSERT_TRUE(store_->AddExperience(store_->FindAccountByName("alice")->id, 50, 1));
    // Puts the room back to waiting; while it plays, nobody can join. The third seat has been free
    // all along.
    Rooms().MatchEnded(number);

    SendJoin(3, number, "0");
    const std::vector<Member> members = Take<protocol::JoinRoomRequesterNotice>(3).members;
    ASSERT_EQ(members.size(), 2u);
    // Looks alice up by name, so the test does not depend on the order of seats after a match.
    const Member& alice = members[0].name == "alice" ? members[0] : members[1];
    EXPECT_EQ(alice.name, "alice");
    EXPECT_EQ(alice.totalXP, 60u);
}

// Sets up one room for each cause: a private one, a full one and a robot game. The answers are 2
// for the password, 1 for a full room, 3 for a room that cannot be found, and 0 when the client
// itself may not join. A robot game answers like an unknown room, so its number gives nothing
// away.
TEST_F(JoinRoomTest, JoinFailuresNameTheirCause) {
    Guest(1);
    Guest(2);
    Guest(3);
    Guest(4);
    Guest(5);
    const std::uint16_t privateRoom = CreateRoom(1, NewRoom{.password = "1234"});
    const std::uint16_t fullRoom = CreateRoom(2);
    Join(3, fullRoom);
    const std::uint16_t robotRoom = CreateRobotGame(4);
    Connect(6);

    struct Case {
        const char* what;
        ClientId client;
        std::uint16_t room;
        std::string password;
        std::uint8_t failure;
    };
    // The last two rows send the right password to a room with a free seat, so only the client's
    // own state can be the cause.
    const Case cases[] = {
        {"wrong password", 5, privateRoom, "4321", 2},
        {"the public password for a private room", 5, privateRoom, "0", 2},
        {"empty password", 5, privateRoom, "", 2},
        {"full room", 5, fullRoom, "0", 1},
        {"unknown room", 5, 999, "0", 3},
        {"room number 0", 5, 0, "0", 3},
        {"someone's robot room", 5, robotRoom, "0", 3},
        {"already in a room", 3, privateRoom, "1234", 0},
        {"not signed in", 6, privateRoom, "1234", 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        SendJoin(row.client, row.room, row.password);
        EXPECT_EQ(Status(row.client, Tag::RM_JoinRoom_Search), row.failure);
        // One message in all, the refusal itself; the members of the room are not disturbed.
        EXPECT_EQ(CountSinceRequest(), 1u) << "nobody else hears of it";
    }
    EXPECT_EQ(RoomNumbered(privateRoom).seats.size(), 1u);
    // After all those failures client 5 can still join with the right password, so no attempt left
    // it half seated.
    Join(5, privateRoom, "1234");
    EXPECT_EQ(RoomNumbered(privateRoom).seats.size(), 2u);
}

// Two of three seats are taken, so the refusal comes from the match and not from a lack of seats.
// The answer is nevertheless 1, the one a full room gives, for a join by number and at random
// alike.
TEST_F(JoinRoomTest, NobodyJoinsARoomWhoseMatchIsOn) {
    Guest(1);
    Guest(2);
    Guest(3);
    const std::uint16_t number = CreateRoom(1, NewRoom{.players = 3});
    Join(2, number);
    Send(1, protocol::StartGameRequest{number});
    ASSERT_EQ(RoomNumbered(number).state, RoomState::Playing);
    SendJoin(3, number, "0");
    EXPECT_EQ(Status(3, Tag::RM_JoinRoom_Search), 1);
    Send(3, protocol::RandomRoomRequest{});
    EXPECT_EQ(Status(3, Tag::RM_RandomRoomReq), 1);
}

// Separates two failures: 0 when there is no public room, 1 when there are public rooms but none
// takes another player. Private rooms and robot games do not count, so they leave the answer at 0.
TEST_F(JoinRoomTest, RandomJoinWithNoPublicRoomFailsRatherThanFindingAllFull) {
    for (ClientId client = 1; client <= 4; ++client) {
        Guest(client);
    }
    Send(4, protocol::RandomRoomRequest{});
    EXPECT_EQ(Status(4, Tag::RM_RandomRoomReq), 0) << "no room at all";
    // Private rooms and robot games are no public rooms either.
    CreateRoom(1, NewRoom{.password = "77"});
    CreateRobotGame(2);
    Send(4, protocol::RandomRoomRequest{});
    EXPECT_EQ(Status(4, Tag::RM_RandomRoomReq), 0) << "a private room and a robot game";
    // A public room that takes nobody more makes them all full.
    const std::uint16_t full = CreateRoom(3);
    Join(4, full);
    Guest(5);
    Send(5, protocol::RandomRoomRequest{});
    EXPECT_EQ(Status(5, Tag::RM_RandomRoomReq), 1) << "one public room, full";
}

// Starts with one room of each kind that must not be picked: private, full and robot. Only then
// are the two open rooms added, so a wrong pick would show as a number that is neither of theirs.
TEST_F(JoinRoomTest, RandomJoinPicksOnlyPublicRoomsWithAFreeSeat) {
    for (ClientId client = 1; client <= 12; ++client) {
        Guest(client);
    }
    CreateRoom(1, NewRoom{.password = "77"});  // private
    const std::uint16_t full = CreateRoom(2);
    Join(3, full);
    CreateRobotGame(4);
    Send(10, protocol::RandomRoomRequest{});
    EXPECT_EQ(Status(10, Tag::RM_RandomRoomReq), 1);  // all full

    const std::uint16_t open = CreateRoom(5, NewRoom{.players = 4});
    const std::uint16_t alsoOpen = CreateRoom(6, NewRoom{.players = 3});
    std::set<std::uint16_t> joined;
    // The rooms have 3 and 2 free seats and five clients ask. Whatever the random choice, each
    // must find a seat and both rooms must end full, so the test does not depend on chance.
    for (ClientId client = 7; client <= 11; ++client) {
        Send(client, protocol::RandomRoomRequest{});
        const std::uint16_t number = Take<protocol::JoinRoomRequesterNotice>(client).roomID;
        EXPECT_TRUE(number == open || number == alsoOpen) << number;
        joined.insert(number);
    }
    // Five seats were free, so both rooms were picked and are full now.
    EXPECT_EQ(joined.size(), 2u);
    EXPECT_TRUE(RoomNumbered(open).IsFull());
    EXPECT_TRUE(RoomNumbered(alsoOpen).IsFull());
    Send(12, protocol::RandomRoomRequest{});
    EXPECT_EQ(Status(12, Tag::RM_RandomRoomReq), 1);
    // In a room already, or not signed in: the other failure.
    Send(7, protocol::RandomRoomRequest{});
    // Every public room is full at this point, yet the answer is 0 and not 1: the client's own
    // state is checked before the rooms are.
    EXPECT_EQ(Status(7, Tag::RM_RandomRoomReq), 0);
    Connect(13);
    Send(13, protocol::RandomRoomRequest{});
    EXPECT_EQ(Status(13, Tag::RM_RandomRoomReq), 0);
}

using Listed = protocol::RoomListing;

// A search that finds nothing is still a success with an empty list, so the result must be 1 here
// in every case.
std::vector<Listed> Found(const protocol::RoomSearchReply& reply) {
    EXPECT_EQ(Byte(reply.result), 1);
    return reply.rooms;
}

// Builds the rooms that the searches choose from: an open cube, a private square with free seats,
// a full shed and a robot game. Client 5 has no room and does the searching.
class RoomSearchTest : public RoomsTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, as the registrations and rooms below need its
        // server.
        RoomsTest::SetUp();
        Registered(1, "cubist", 0);
        Registered(2, "squarer", 0);
        Registered(3, "shedder", 1000);  // level 15 and more: every board is free
        Registered(4, "joiner");
        Registered(5, "seeker");
        Registered(6, "robotfan");
        cube = CreateRoom(1, NewRoom{.shape = 0, .size = 1});
        square = CreateRoom(2, NewRoom{.players = 3, .shape = 4, .size = 2, .password = "5"});
        // The shed is locked for new players, hence the 1000 experience of its creator. It has the
        // default two seats, so one join fills it.
        shedFull = CreateRoom(3, NewRoom{.shape = 3});
        Join(4, shedFull);
        CreateRobotGame(6);
    }

    // In the arguments 65535 stands for any shape, 255 for any size and 0 for any dimension; 2
    // asks for flat boards and 3 for solid ones. The numbers come back in the order of the reply.
    std::vector<std::uint16_t> ByBoard(std::uint16_t shape, std::uint8_t dimension, std::uint16_t size) {
        Send(5, ByBoardRequest(shape, dimension, size));
        std::vector<std::uint16_t> numbers;
        // Found returns its own copy of the list, which lives through the loop although the reply
        // it was read from does not.
        for (const Listed& room : Found(Take<protocol::RoomSearchReply>(5))) {
            numbers.push_back(room.roomID);
        }
        return numbers;
    }

    // Takes plain integers and casts them to the enums, so that MalformedSearchesFail can send
    // forms and dimensions that have no name. The default form, 1, is the search by board.
    static protocol::RoomSearchRequest ByBoardRequest(std::uint16_t shape, std::uint8_t dimension,
                                                      std::uint16_t size, std::uint8_t form = 1) {
        protocol::RoomSearchRequest request;
        request.form = static_cast<protocol::SearchForm>(form);
        request.boardShapeIndx = shape;
        request.dimention = static_cast<protocol::SearchDimension>(dimension);
        request.boardSizeIndx = size;
        return request;
    }
    static protocol::RoomSearchRequest ByNumberRequest(std::uint16_t number) {
        protocol::RoomSearchRequest request;
        request.form = protocol::SearchForm::ByNumber;
        request.roomID = number;
        return request;
    }

    std::uint16_t cube = 0;
    std::uint16_t square = 0;
    std::uint16_t shedFull = 0;
};

TEST_F(RoomSearchTest, ByBoardWithAnyValuesListsTheRoomsThatWaitForPlayers) {
    using Numbers = std::vector<std::uint16_t>;
    // The comparison is sensitive to order: the cube was created before the square and must be
    // listed first. The private square is listed too, since only full rooms and robot games are
    // left out.
    EXPECT_EQ(ByBoard(65535, 0, 255), (Numbers{cube, square}));  // neither the full room nor the robot's
    EXPECT_EQ(ByBoard(65535, 2, 255), (Numbers{square}));
    EXPECT_EQ(ByBoard(65535, 3, 255), (Numbers{cube}));
    EXPECT_EQ(ByBoard(0, 3, 255), (Numbers{cube}));
    EXPECT_EQ(ByBoard(0, 3, 1), (Numbers{cube}));
    // The cube room was created with size 1, so a search for size 0 must miss it.
    EXPECT_EQ(ByBoard(0, 3, 0), (Numbers{}));
    EXPECT_EQ(ByBoard(0, 2, 255), (Numbers{}));  // the cube is no flat board
    EXPECT_EQ(ByBoard(4, 0, 2), (Numbers{square}));
    EXPECT_EQ(ByBoard(3, 3, 255), (Numbers{}));

    Send(5, ByBoardRequest(65535, 0, 255));
    const std::vector<Listed> rooms = Found(Take<protocol::RoomSearchReply>(5));
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].boardShape, 4);
    EXPECT_EQ(rooms[1].boardSize, 2);
    EXPECT_EQ(rooms[1].playerNum, 1);
    EXPECT_EQ(rooms[1].capacity, 3);
    // Status 1 marks a private room, so the searcher learns that a password is needed but not
    // which.
    EXPECT_EQ(rooms[1].status, 1);
    EXPECT_EQ(rooms[1].leaderName, "squarer");
}

// Needs free seats just as the search by board does: the full shed exists and still is not found.
// A missing room gives an empty list, not a failure.
TEST_F(RoomSearchTest, ByNumberFindsARoomThatWaitsForPlayers) {
    struct Case {
        std::uint16_t number;
        std::size_t found;
    };
    const Case cases[] = {{square, 1}, {cube, 1}, {shedFull, 0}, {999, 0}, {0, 0}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.number);
        Send(5, ByNumberRequest(row.number));
        const std::vector<Listed> rooms = Found(Take<protocol::RoomSearchReply>(5));
        // Stops the test on a wrong count, so that rooms[0] below is read only when it exists.
        ASSERT_EQ(rooms.size(), row.found);
        if (row.found == 1) {
            EXPECT_EQ(rooms[0].roomID, row.number);
        }
    }
}

// These searches get the failure byte 0, unlike well-formed ones that find nothing. A size of 256
// would become 0, a real size, if it were cut to one byte, so it must be refused before that. A
// definite size needs a definite shape, because sizes are counted per shape.
TEST_F(RoomSearchTest, MalformedSearchesFail) {
    struct Case {
        const char* what;
        std::uint8_t form;
        std::uint16_t shape;
        std::uint8_t dimension;
        std::uint16_t size;
    };
    const Case cases[] = {
        {"unknown form", 2, 0, 0, 0},
        {"dimension 1", 1, 65535, 1, 255},
        {"shape past the catalogue", 1, 6, 0, 255},
        {"size past the shape's", 1, 2, 2, 1},
        {"size wider than a byte", 1, 4, 2, 256},
        {"a size with any shape", 1, 65535, 0, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        Send(5, ByBoardRequest(row.shape, row.dimension, row.size, row.form));
        EXPECT_EQ(Status(5, Tag::RM_RoomSearch), 0);
    }
    Connect(9);
    // The number belongs to a waiting room, so the missing sign-in is the only reason to fail.
    Send(9, ByNumberRequest(cube));
    EXPECT_EQ(Status(9, Tag::RM_RoomSearch), 0);  // not signed in
}

// These two tags travel from server to client only. When a client sends them there is no answer,
// not even a failure byte, and the room keeps its single seat.
TEST_F(JoinRoomTest, NoticesSentByAClientAreIgnored) {
    Guest(1);
    CreateRoom(1);
    SendEmpty(1, Tag::RM_JoinRoom_Requester);
    SendEmpty(1, Tag::RM_JoinRoom_Players);
    EXPECT_EQ(CountSinceRequest(), 0u);
    EXPECT_EQ(RoomNumbered(Rooms().RoomOf(1)->number).seats.size(), 1u);
}

}  // namespace
}  // namespace server::rooms_test
