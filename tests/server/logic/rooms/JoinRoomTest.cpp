// Joining: by number with a password (tag 18), at random (tag 14), the notices that follow (tags 15
// and 16), and searches by number and by board (tag 17).
#include <set>

#include "tests/server/logic/rooms/RoomsTestKit.h"

namespace server::rooms_test {
namespace {

using JoinRoomTest = RoomsTest;

struct Member {
    std::uint16_t id;
    std::string name;
    std::uint16_t color;
    std::uint32_t xp;
    std::uint16_t icon;
    std::uint16_t frame;
    std::uint8_t team;
};

std::vector<Member> ReadMembers(wire::MessageReader& reader) {
    std::vector<Member> members;
    while (reader.Remaining() > 0) {
        Member member;
        member.id = reader.ReadUShort();
        member.name = reader.ReadString();
        member.color = reader.ReadUShort();
        member.xp = reader.ReadUInt();
        member.icon = reader.ReadUShort();
        member.frame = reader.ReadUShort();
        member.team = reader.ReadByte();
        members.push_back(member);
    }
    return members;
}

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

    SendJoin(3, number, "0");
    Reply joined = Take(3, Tag::RM_JoinRoom_Requester);
    EXPECT_EQ(joined.reader.ReadUShort(), number);
    EXPECT_EQ(joined.reader.ReadUShort(), 1);  // leader
    EXPECT_EQ(joined.reader.ReadUShort(), 4);
    EXPECT_EQ(joined.reader.ReadByte(), 1);
    EXPECT_EQ(joined.reader.ReadByte(), 20);
    EXPECT_EQ(joined.reader.ReadSByte(), -2);
    EXPECT_EQ(joined.reader.ReadSByte(), 3);
    EXPECT_EQ(joined.reader.ReadByte(), 3);  // capacity
    EXPECT_EQ(joined.reader.ReadByte(), 0);  // public
    const std::uint16_t ownColor = joined.reader.ReadUShort();
    const std::vector<Member> members = ReadMembers(joined.reader);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].id, 1);
    EXPECT_EQ(members[0].name, "alice");
    EXPECT_EQ(members[0].xp, 200u);
    EXPECT_EQ(members[1].id, 2);
    EXPECT_EQ(members[1].name, "bruno");
    // Everyone has the default colours 2 to 5: each seat gets the first one still free.
    EXPECT_EQ(members[0].color, 2);
    EXPECT_EQ(members[1].color, 3);
    EXPECT_EQ(ownColor, 4);

    for (const ClientId member : {ClientId{1}, ClientId{2}}) {
        Reply notice = Take(member, Tag::RM_JoinRoom_Players);
        EXPECT_EQ(notice.reader.ReadUShort(), 3);
        EXPECT_EQ(notice.reader.ReadString(), "carla");
        EXPECT_EQ(notice.reader.ReadUShort(), ownColor);
        notice.reader.ReadByte();
        EXPECT_EQ(notice.reader.ReadUInt(), 0u);
        EXPECT_EQ(notice.reader.ReadUShort(), 0);
        EXPECT_EQ(notice.reader.ReadUShort(), 0);
        EXPECT_EQ(notice.reader.Remaining(), 0u);
    }
    EXPECT_EQ(CountTo(3), 1u);
    EXPECT_EQ(RoomNumbered(number).seats.size(), 3u);
}

TEST_F(JoinRoomTest, AJoinerAfterAMatchSeesTheMembersExperienceAsTheMatchLeftIt) {
    Registered(1, "alice", 10);
    Registered(2, "bruno");
    Registered(3, "carla");
    const std::uint16_t number = CreateRoom(1, NewRoom{.players = 3});
    Join(2, number);
    wire::MessageWriter start;
    start.WriteUShort(number);
    Send(1, Tag::RM_StartGame, start);
    ASSERT_TRUE(store_->AddExperience(store_->FindAccountByName("alice")->id, 50, 1));
    Rooms().MatchEnded(number);

    SendJoin(3, number, "0");
    Reply joined = Take(3, Tag::RM_JoinRoom_Requester);
    // Past the room's fields: number, leader, shape, size, timer, two land values, capacity, status,
    // own colour.
    joined.reader.ReadUShort();
    joined.reader.ReadUShort();
    joined.reader.ReadUShort();
    for (int field = 0; field < 6; ++field) {
        joined.reader.ReadByte();
    }
    joined.reader.ReadUShort();
    const std::vector<Member> members = ReadMembers(joined.reader);
    ASSERT_EQ(members.size(), 2u);
    const Member& alice = members[0].name == "alice" ? members[0] : members[1];
    EXPECT_EQ(alice.name, "alice");
    EXPECT_EQ(alice.xp, 60u);
}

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
        EXPECT_EQ(CountSinceRequest(), 1u) << "nobody else hears of it";
    }
    EXPECT_EQ(RoomNumbered(privateRoom).seats.size(), 1u);
    Join(5, privateRoom, "1234");
    EXPECT_EQ(RoomNumbered(privateRoom).seats.size(), 2u);
}

TEST_F(JoinRoomTest, NobodyJoinsARoomWhoseMatchIsOn) {
    Guest(1);
    Guest(2);
    Guest(3);
    const std::uint16_t number = CreateRoom(1, NewRoom{.players = 3});
    Join(2, number);
    wire::MessageWriter start;
    start.WriteUShort(number);
    Send(1, Tag::RM_StartGame, start);
    ASSERT_EQ(RoomNumbered(number).state, RoomState::Playing);
    SendJoin(3, number, "0");
    EXPECT_EQ(Status(3, Tag::RM_JoinRoom_Search), 1);
    SendEmpty(3, Tag::RM_RandomRoomReq);
    EXPECT_EQ(Status(3, Tag::RM_RandomRoomReq), 1);
}

TEST_F(JoinRoomTest, RandomJoinPicksOnlyPublicRoomsWithAFreeSeat) {
    for (ClientId client = 1; client <= 12; ++client) {
        Guest(client);
    }
    CreateRoom(1, NewRoom{.password = "77"});  // private
    const std::uint16_t full = CreateRoom(2);
    Join(3, full);
    CreateRobotGame(4);
    SendEmpty(10, Tag::RM_RandomRoomReq);
    EXPECT_EQ(Status(10, Tag::RM_RandomRoomReq), 1);  // all full

    const std::uint16_t open = CreateRoom(5, NewRoom{.players = 4});
    const std::uint16_t alsoOpen = CreateRoom(6, NewRoom{.players = 3});
    std::set<std::uint16_t> joined;
    for (ClientId client = 7; client <= 11; ++client) {
        SendEmpty(client, Tag::RM_RandomRoomReq);
        Reply reply = Take(client, Tag::RM_JoinRoom_Requester);
        const std::uint16_t number = reply.reader.ReadUShort();
        EXPECT_TRUE(number == open || number == alsoOpen) << number;
        joined.insert(number);
    }
    // Five seats were free, so both rooms were picked and are full now.
    EXPECT_EQ(joined.size(), 2u);
    EXPECT_TRUE(RoomNumbered(open).IsFull());
    EXPECT_TRUE(RoomNumbered(alsoOpen).IsFull());
    SendEmpty(12, Tag::RM_RandomRoomReq);
    EXPECT_EQ(Status(12, Tag::RM_RandomRoomReq), 1);
    // In a room already, or not signed in: the other failure.
    SendEmpty(7, Tag::RM_RandomRoomReq);
    EXPECT_EQ(Status(7, Tag::RM_RandomRoomReq), 0);
    Connect(13);
    SendEmpty(13, Tag::RM_RandomRoomReq);
    EXPECT_EQ(Status(13, Tag::RM_RandomRoomReq), 0);
}

struct Listed {
    std::uint16_t number;
    std::uint16_t shape;
    std::uint8_t size;
    std::uint8_t players;
    std::uint8_t capacity;
    std::uint8_t status;
    std::string leader;
};

std::vector<Listed> ReadSearch(Reply reply) {
    EXPECT_EQ(reply.reader.ReadByte(), 1);
    std::vector<Listed> rooms;
    while (reply.reader.Remaining() > 0) {
        Listed room;
        room.number = reply.reader.ReadUShort();
        room.shape = reply.reader.ReadUShort();
        room.size = reply.reader.ReadByte();
        room.players = reply.reader.ReadByte();
        room.capacity = reply.reader.ReadByte();
        room.status = reply.reader.ReadByte();
        room.leader = reply.reader.ReadString();
        reply.reader.ReadByte();
        reply.reader.ReadSByte();
        reply.reader.ReadSByte();
        rooms.push_back(room);
    }
    return rooms;
}

class RoomSearchTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        Registered(1, "cubist", 0);
        Registered(2, "squarer", 0);
        Registered(3, "shedder", 1000);  // level 15 and more: every board is free
        Registered(4, "joiner");
        Registered(5, "seeker");
        Registered(6, "robotfan");
        cube = CreateRoom(1, NewRoom{.shape = 0, .size = 1});
        square = CreateRoom(2, NewRoom{.players = 3, .shape = 4, .size = 2, .password = "5"});
        shedFull = CreateRoom(3, NewRoom{.shape = 3});
        Join(4, shedFull);
        CreateRobotGame(6);
    }

    std::vector<std::uint16_t> ByBoard(std::uint16_t shape, std::uint8_t dimension, std::uint16_t size) {
        wire::MessageWriter writer;
        writer.WriteByte(1);
        writer.WriteUShort(shape);
        writer.WriteByte(dimension);
        writer.WriteUShort(size);
        Send(5, Tag::RM_RoomSearch, writer);
        std::vector<std::uint16_t> numbers;
        for (const Listed& room : ReadSearch(Take(5, Tag::RM_RoomSearch))) {
            numbers.push_back(room.number);
        }
        return numbers;
    }

    std::uint16_t cube = 0;
    std::uint16_t square = 0;
    std::uint16_t shedFull = 0;
};

TEST_F(RoomSearchTest, ByBoardWithAnyValuesListsTheRoomsThatWaitForPlayers) {
    using Numbers = std::vector<std::uint16_t>;
    EXPECT_EQ(ByBoard(65535, 0, 255), (Numbers{cube, square}));  // neither the full room nor the robot's
    EXPECT_EQ(ByBoard(65535, 2, 255), (Numbers{square}));
    EXPECT_EQ(ByBoard(65535, 3, 255), (Numbers{cube}));
    EXPECT_EQ(ByBoard(0, 3, 255), (Numbers{cube}));
    EXPECT_EQ(ByBoard(0, 3, 1), (Numbers{cube}));
    EXPECT_EQ(ByBoard(0, 3, 0), (Numbers{}));
    EXPECT_EQ(ByBoard(0, 2, 255), (Numbers{}));  // the cube is no flat board
    EXPECT_EQ(ByBoard(4, 0, 2), (Numbers{square}));
    EXPECT_EQ(ByBoard(3, 3, 255), (Numbers{}));

    wire::MessageWriter writer;
    writer.WriteByte(1);
    writer.WriteUShort(65535);
    writer.WriteByte(0);
    writer.WriteUShort(255);
    Send(5, Tag::RM_RoomSearch, writer);
    const std::vector<Listed> rooms = ReadSearch(Take(5, Tag::RM_RoomSearch));
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].shape, 4);
    EXPECT_EQ(rooms[1].size, 2);
    EXPECT_EQ(rooms[1].players, 1);
    EXPECT_EQ(rooms[1].capacity, 3);
    EXPECT_EQ(rooms[1].status, 1);
    EXPECT_EQ(rooms[1].leader, "squarer");
}

TEST_F(RoomSearchTest, ByNumberFindsARoomThatWaitsForPlayers) {
    struct Case {
        std::uint16_t number;
        std::size_t found;
    };
    const Case cases[] = {{square, 1}, {cube, 1}, {shedFull, 0}, {999, 0}, {0, 0}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.number);
        wire::MessageWriter writer;
        writer.WriteByte(0);
        writer.WriteUShort(row.number);
        Send(5, Tag::RM_RoomSearch, writer);
        const std::vector<Listed> rooms = ReadSearch(Take(5, Tag::RM_RoomSearch));
        ASSERT_EQ(rooms.size(), row.found);
        if (row.found == 1) {
            EXPECT_EQ(rooms[0].number, row.number);
        }
    }
}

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
        wire::MessageWriter writer;
        writer.WriteByte(row.form);
        writer.WriteUShort(row.shape);
        writer.WriteByte(row.dimension);
        writer.WriteUShort(row.size);
        Send(5, Tag::RM_RoomSearch, writer);
        EXPECT_EQ(Status(5, Tag::RM_RoomSearch), 0);
    }
    Connect(9);
    wire::MessageWriter writer;
    writer.WriteByte(0);
    writer.WriteUShort(cube);
    Send(9, Tag::RM_RoomSearch, writer);
    EXPECT_EQ(Status(9, Tag::RM_RoomSearch), 0);  // not signed in
}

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
