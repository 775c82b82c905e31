// Rooms through the whole server, a few flows over mixed transports: the rooms' own tests cover the
// rules one by one.
#include <string>
#include <vector>

#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

// Plays whole room flows with several clients and checks what each of them hears. A client's
// messages are read strictly in order, so each notice has to be taken off its connection before
// the next answer is expected there; a skipped or surplus one makes a later Expect fail on the
// wrong tag. The helpers therefore come as a send on one side and a matching read for each member
// concerned.
class Rooms : public E2eTest {
protected:
    // A room on the small shed (board 4, size 0), 30 seconds a turn, land values -1 to 2.
    static std::uint16_t CreateRoom(TestClient& leader, std::uint8_t capacity, const std::string& password) {
        const auto created = Ask<protocol::NewGameReply>(
            leader, protocol::NewGameRequest{capacity, 4, 0, password, 30, -1, 2});
        EXPECT_EQ(Byte(created.result), 1);
        EXPECT_EQ(created.password, password);
        EXPECT_EQ(created.boardShape, 4);
        EXPECT_EQ(created.boardSize, 0);
        EXPECT_EQ(created.capacity, capacity);
        // The server picks the number, so tests pass on the returned one instead of assuming a
        // value.
        return created.roomID;
    }
    // Only sends, because the answer's type depends on the outcome: a JoinRoomRequesterNotice on
    // success, a JoinRoomReply on refusal.
    static void SendJoin(TestClient& joiner, std::uint16_t number, const std::string& password) {
        Send(joiner, protocol::JoinRoomRequest{number, password});
    }
    // The joined answer: checks the room and returns the names of the members listed.
    static std::vector<std::string> ExpectJoined(TestClient& joiner, std::uint16_t number, ClientId leader) {
        const auto joined = Expect<protocol::JoinRoomRequesterNotice>(joiner);
        EXPECT_EQ(joined.roomID, number);
        EXPECT_EQ(joined.leaderID, leader);
        EXPECT_EQ(joined.boardShape, 4);
        std::vector<std::string> members;
        // The list names those who were in the room before the joiner, in the order they came; the
        // joiner is not in it.
        for (const protocol::RoomMember& member : joined.members) members.push_back(member.name);
        return members;
    }
    static void ExpectOtherJoined(TestClient& member, ClientId joiner) {
        EXPECT_EQ(Expect<protocol::JoinRoomPlayersNotice>(member).ID, joiner);
    }
    // Returns whose turn is first, so that callers can check that all members were told the same
    // player.
    static std::uint16_t ExpectStarted(TestClient& member) {
        const auto started = Expect<protocol::StartGameReply>(member);
        EXPECT_EQ(Byte(started.result), 1);
        EXPECT_EQ(started.boardShape, 4);
        EXPECT_EQ(started.boardSize, 0);
        return started.whosTurnID;
    }
};

TEST_F(Rooms, SearchJoinByNumberWithItsPasswordAndStart) {
    ClientPtr leader = SignedInPlayer("Ana", TransportKind::WebSocket);
    ClientPtr joiner = SignedInGuest(TransportKind::Bichannel);
    const std::uint16_t number = CreateRoom(*leader, 2, "2468");

    protocol::RoomSearchRequest search;
    search.form = protocol::SearchForm::ByNumber;
    search.roomID = number;
    const auto found = Ask<protocol::RoomSearchReply>(*joiner, search);
    ASSERT_EQ(Byte(found.result), 1);
    ASSERT_EQ(found.rooms.size(), 1u);
    const protocol::RoomListing& room = found.rooms[0];
    EXPECT_EQ(room.roomID, number);
    EXPECT_EQ(room.boardShape, 4);
    EXPECT_EQ(room.boardSize, 0);
    EXPECT_EQ(room.playerNum, 1);  // players in it
    EXPECT_EQ(room.capacity, 2);
    EXPECT_EQ(room.status, 1);  // private
    EXPECT_EQ(room.leaderName, "Ana");
    EXPECT_EQ(room.timer, 30);
    EXPECT_EQ(room.minScore, -1);
    EXPECT_EQ(room.maxScore, 2);

    // A wrong password gives 2 and an unknown room number 3. Neither keeps the joiner from trying
    // again, and the leader hears of neither: its next message must be the notice of the
    // successful join.
    SendJoin(*joiner, number, "1357");
    EXPECT_EQ(Byte(Expect<protocol::JoinRoomReply>(*joiner).result), 2);
    SendJoin(*joiner, static_cast<std::uint16_t>(number + 1), "2468");
    EXPECT_EQ(Byte(Expect<protocol::JoinRoomReply>(*joiner).result), 3);
    SendJoin(*joiner, number, "2468");
    EXPECT_EQ(ExpectJoined(*joiner, number, leader->Id()), std::vector<std::string>{"Ana"});
    ExpectOtherJoined(*leader, joiner->Id());

    Send(*leader, protocol::StartGameRequest{number});
    const std::uint16_t first = ExpectStarted(*leader);
    EXPECT_EQ(ExpectStarted(*joiner), first);
    // Which of the two begins is left open; it only has to be a player of this room.
    EXPECT_TRUE(first == leader->Id() || first == joiner->Id()) << first;
}

TEST_F(Rooms, RandomJoinsLeaveWithTheLeadHandedOnAndAStartWithTwo) {
    ClientPtr ana = SignedInPlayer("Ana", TransportKind::Tcp);
    ClientPtr bea = SignedInPlayer("Bea", TransportKind::Bichannel);
    ClientPtr cem = SignedInGuest(TransportKind::WebSocket);
    ClientPtr latecomer = SignedInGuest(TransportKind::Tcp);
    // With "0" as its password the room is open to random joins, which send no password.
    const std::uint16_t number = CreateRoom(*ana, 3, "0");

    Send(*bea, protocol::RandomRoomRequest{});
    EXPECT_EQ(ExpectJoined(*bea, number, ana->Id()), std::vector<std::string>{"Ana"});
    ExpectOtherJoined(*ana, bea->Id());
    Send(*cem, protocol::RandomRoomRequest{});
    EXPECT_EQ(ExpectJoined(*cem, number, ana->Id()), (std::vector<std::string>{"Ana", "Bea"}));
    ExpectOtherJoined(*ana, cem->Id());
    ExpectOtherJoined(*bea, cem->Id());

    // The leader leaves: everyone, the leaver too, hears that Bea leads now.
    Send(*ana, protocol::LeaveRoomRequest{});
    // Bea joined before Cem and so takes the lead. The pointers are only borrowed; the ClientPtr
    // variables keep the clients alive.
    for (TestClient* member : {ana.get(), bea.get(), cem.get()}) {
        const auto left = Expect<protocol::LeaveRoomReply>(*member);
        EXPECT_EQ(Byte(left.status), 1);
        EXPECT_EQ(left.removedPlayerID, ana->Id());
        EXPECT_EQ(left.newRoomLeaderID, bea->Id());
    }

    // Only the leader starts; two players are enough.
    Send(*cem, protocol::StartGameRequest{number});
    // The refusal goes to Cem alone: the next message Bea reads must already be the successful
    // start.
    EXPECT_EQ(Byte(Expect<protocol::StartGameReply>(*cem).result), 0);
    Send(*bea, protocol::StartGameRequest{number});
    // The two reads may run in either order, since each takes from its own connection.
    EXPECT_EQ(ExpectStarted(*bea), ExpectStarted(*cem));

    // A room that plays takes nobody in.
    Send(*latecomer, protocol::RandomRoomRequest{});
    // Two of three seats are taken, so it is the running game and not a lack of space that keeps
    // the latecomer out.
    EXPECT_NE(Byte(Expect<protocol::RandomRoomReply>(*latecomer).result), 0) << "all games are full";
}

}  // namespace
}  // namespace server::e2e
