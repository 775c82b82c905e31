// Rooms through the whole server, a few flows over mixed transports: the rooms' own tests cover the
// rules one by one.
#include <string>
#include <vector>

#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

class Rooms : public E2eTest {
protected:
    // A room on the small shed (board 4, size 0), 30 seconds a turn, land values -1 to 2.
    static std::uint16_t CreateRoom(TestClient& leader, std::uint8_t capacity, const std::string& password) {
        wire::MessageWriter create;
        create.WriteByte(capacity);
        create.WriteUShort(4);
        create.WriteByte(0);
        create.WriteString(password);
        create.WriteByte(30);
        create.WriteSByte(-1);
        create.WriteSByte(2);
        Answer created = Request(leader, Tag::RM_NewGameReq, create);
        EXPECT_EQ(created.reader.ReadByte(), 1);
        const std::uint16_t number = created.reader.ReadUShort();
        created.reader.ReadUShort();  // colour
        EXPECT_EQ(created.reader.ReadString(), password);
        EXPECT_EQ(created.reader.ReadUShort(), 4);
        EXPECT_EQ(created.reader.ReadByte(), 0);
        EXPECT_EQ(created.reader.ReadByte(), capacity);
        return number;
    }
    static void SendJoin(TestClient& joiner, std::uint16_t number, const std::string& password) {
        wire::MessageWriter join;
        join.WriteUShort(number);
        join.WriteString(password);
        Send(joiner, Tag::RM_JoinRoom_Search, join);
    }
    // The joined answer: checks the room and returns the names of the members listed.
    static std::vector<std::string> ExpectJoined(TestClient& joiner, std::uint16_t number, ClientId leader) {
        Answer joined = Expect(joiner, Tag::RM_JoinRoom_Requester);
        EXPECT_EQ(joined.reader.ReadUShort(), number);
        EXPECT_EQ(joined.reader.ReadUShort(), leader);
        EXPECT_EQ(joined.reader.ReadUShort(), 4);
        for (int field = 0; field < 6; ++field)
            joined.reader.ReadByte();  // size, timer, values, capacity, status
        joined.reader.ReadUShort();    // own colour
        std::vector<std::string> members;
        while (!joined.AtEnd()) {
            joined.reader.ReadUShort();
            members.push_back(joined.reader.ReadString());
            joined.reader.ReadUShort();
            joined.reader.ReadUInt();
            joined.reader.ReadUShort();
            joined.reader.ReadUShort();
            joined.reader.ReadByte();
        }
        return members;
    }
    static void ExpectOtherJoined(TestClient& member, ClientId joiner) {
        EXPECT_EQ(Expect(member, Tag::RM_JoinRoom_Players).reader.ReadUShort(), joiner);
    }
    static std::uint16_t ExpectStarted(TestClient& member) {
        Answer started = Expect(member, Tag::RM_StartGame);
        EXPECT_EQ(started.reader.ReadByte(), 1);
        EXPECT_EQ(started.reader.ReadUShort(), 4);
        EXPECT_EQ(started.reader.ReadByte(), 0);
        return started.reader.ReadUShort();
    }
};

TEST_F(Rooms, SearchJoinByNumberWithItsPasswordAndStart) {
    ClientPtr leader = SignedInPlayer("Ana", TransportKind::WebSocket);
    ClientPtr joiner = SignedInGuest(TransportKind::Bichannel);
    const std::uint16_t number = CreateRoom(*leader, 2, "2468");

    wire::MessageWriter search;
    search.WriteByte(0);
    search.WriteUShort(number);
    Answer found = Request(*joiner, Tag::RM_RoomSearch, search);
    ASSERT_EQ(found.reader.ReadByte(), 1);
    EXPECT_EQ(found.reader.ReadUShort(), number);
    EXPECT_EQ(found.reader.ReadUShort(), 4);
    EXPECT_EQ(found.reader.ReadByte(), 0);
    EXPECT_EQ(found.reader.ReadByte(), 1);  // players in it
    EXPECT_EQ(found.reader.ReadByte(), 2);  // capacity
    EXPECT_EQ(found.reader.ReadByte(), 1);  // private
    EXPECT_EQ(found.reader.ReadString(), "Ana");
    EXPECT_EQ(found.reader.ReadByte(), 30);
    EXPECT_EQ(found.reader.ReadSByte(), -1);
    EXPECT_EQ(found.reader.ReadSByte(), 2);
    EXPECT_TRUE(found.AtEnd());

    SendJoin(*joiner, number, "1357");
    EXPECT_EQ(Expect(*joiner, Tag::RM_JoinRoom_Search).reader.ReadByte(), 2);
    SendJoin(*joiner, static_cast<std::uint16_t>(number + 1), "2468");
    EXPECT_EQ(Expect(*joiner, Tag::RM_JoinRoom_Search).reader.ReadByte(), 3);
    SendJoin(*joiner, number, "2468");
    EXPECT_EQ(ExpectJoined(*joiner, number, leader->Id()), std::vector<std::string>{"Ana"});
    ExpectOtherJoined(*leader, joiner->Id());

    wire::MessageWriter start;
    start.WriteUShort(number);
    Send(*leader, Tag::RM_StartGame, start);
    const std::uint16_t first = ExpectStarted(*leader);
    EXPECT_EQ(ExpectStarted(*joiner), first);
    EXPECT_TRUE(first == leader->Id() || first == joiner->Id()) << first;
}

TEST_F(Rooms, RandomJoinsLeaveWithTheLeadHandedOnAndAStartWithTwo) {
    ClientPtr ana = SignedInPlayer("Ana", TransportKind::Tcp);
    ClientPtr bea = SignedInPlayer("Bea", TransportKind::Bichannel);
    ClientPtr cem = SignedInGuest(TransportKind::WebSocket);
    ClientPtr latecomer = SignedInGuest(TransportKind::Tcp);
    const std::uint16_t number = CreateRoom(*ana, 3, "0");

    SendEmpty(*bea, Tag::RM_RandomRoomReq);
    EXPECT_EQ(ExpectJoined(*bea, number, ana->Id()), std::vector<std::string>{"Ana"});
    ExpectOtherJoined(*ana, bea->Id());
    SendEmpty(*cem, Tag::RM_RandomRoomReq);
    EXPECT_EQ(ExpectJoined(*cem, number, ana->Id()), (std::vector<std::string>{"Ana", "Bea"}));
    ExpectOtherJoined(*ana, cem->Id());
    ExpectOtherJoined(*bea, cem->Id());

    // The leader leaves: everyone, the leaver too, hears that Bea leads now.
    SendEmpty(*ana, Tag::RM_leaveRoomReq);
    for (TestClient* member : {ana.get(), bea.get(), cem.get()}) {
        Answer left = Expect(*member, Tag::RM_leaveRoomReq);
        EXPECT_EQ(left.reader.ReadByte(), 1);
        EXPECT_EQ(left.reader.ReadUShort(), ana->Id());
        EXPECT_EQ(left.reader.ReadUShort(), bea->Id());
    }

    // Only the leader starts; two players are enough.
    wire::MessageWriter notLeader;
    notLeader.WriteUShort(number);
    Send(*cem, Tag::RM_StartGame, notLeader);
    EXPECT_EQ(Expect(*cem, Tag::RM_StartGame).reader.ReadByte(), 0);
    wire::MessageWriter start;
    start.WriteUShort(number);
    Send(*bea, Tag::RM_StartGame, start);
    EXPECT_EQ(ExpectStarted(*bea), ExpectStarted(*cem));

    // A room that plays takes nobody in.
    SendEmpty(*latecomer, Tag::RM_RandomRoomReq);
    EXPECT_NE(Expect(*latecomer, Tag::RM_RandomRoomReq).reader.ReadByte(), 0) << "all games are full";
}

}  // namespace
}  // namespace server::e2e
