// Matches as the rooms start them: a room is created, joined and started over the wire, plays to
// its end, waits again and starts again; a robot room plays and takes a rematch. Leaders are handed
// on when a leader surrenders.
#include "tests/server/logic/match/MatchPlayKit.h"

namespace server::match_play_test {
namespace {

// CreateRoom sends this shape with size index 0 and StartRoom checks that both come back in the
// start reply. The tests pass 24 to PlayToEnd as the line count, so a different board here needs a
// different count there.
constexpr std::uint16_t kSquareBoard = 4;  // SquareBoard_9: size index 0, 24 lines

// The helpers follow the wire order: CreateRoom, Join, StartRoom, then PlayToEnd. Each one reads
// the replies its own request causes, for every player involved. A message left unread would be
// met by the next Expect, which looks for another tag.
class RoomFlowTest : public MatchPlayTest {
protected:
    // Asks for two seats, password "0" (a public room) and land values from -1 to 2. The timer
    // travels as one byte, so kTurnTime has to fit in it and be a length the server accepts, or
    // the result is not Created.
    std::uint16_t CreateRoom(Player& leader) {
        leader.Send(protocol::NewGameRequest{2, kSquareBoard, 0, "0",
                                             static_cast<std::uint8_t>(kTurnTime.count()), -1, 2});
        const auto reply = leader.Expect(Tags::Message::RM_NewGameReq).As<protocol::NewGameReply>();
        EXPECT_EQ(reply.result, protocol::CreateResult::Created);
        return reply.roomID;
    }
    // Reads the joiner's reply and the leader's notice. It suits a room where the leader sits
    // alone; with a third member, that member's notice would stay unread.
    void Join(Player& player, Player& leader, std::uint16_t room) {
        player.Send(protocol::JoinRoomRequest{room, "0"});
        player.Expect(Tags::Message::RM_JoinRoom_Requester);
        leader.Expect(Tags::Message::RM_JoinRoom_Players);
    }
    // The leader starts the room; returns who moves first.
    std::uint16_t StartRoom(Player& leader, Player& other, std::uint16_t room) {
        leader.Send(protocol::StartGameRequest{room});
        std::uint16_t first = 0;
        // The leader alone sends the request, but both players are told. The returned id is taken
        // from the second reply read.
        for (Player* player : {&leader, &other}) {
            const auto started = player->Expect(Tags::Message::RM_StartGame).As<protocol::StartGameReply>();
            EXPECT_EQ(started.result, protocol::StartResult::Started);
            EXPECT_EQ(started.boardShape, kSquareBoard);
            EXPECT_EQ(started.boardSize, 0);
            first = started.whosTurnID;
        }
        // Both ready messages go out before either start is read, so the helper never waits for a
        // start that still depends on the other player.
        for (Player* player : {&leader, &other}) player->Send(protocol::ReadyRequest{});
        for (Player* player : {&leader, &other}) player->Expect(Tags::Message::G_Start);
        return first;
    }
    // Plays every line, lowest free first; every player hears every line. Returns the game end.
    std::vector<GameEndEntry> PlayToEnd(const std::vector<Player*>& players, std::uint16_t turn,
                                        std::size_t lineCount) {
        std::vector<bool> taken(lineCount, false);
        for (std::size_t move = 0; move < lineCount && !HasFailure(); ++move) {
            // When the turn belongs to an id outside `players`, nothing is sent and the loop only
            // reads. That is how a robot's lines pass through here with a single player in the
            // list.
            for (Player* player : players) {
                if (player->Id() == turn) {
                    player->SendLine(static_cast<std::uint16_t>(std::find(taken.begin(), taken.end(), false) -
                                                                taken.begin()));
                }
            }
            LineMessage line;
            // Each player's copy has to be read on each move to keep the streams in step; the last
            // copy read decides what is taken and who is next.
            for (Player* player : players) line = ReadLine(player->Expect(Tags::Message::G_lineSelected));
            // at() throws on an index beyond lineCount, so a line the board does not have ends the
            // test instead of writing past the vector.
            taken.at(line.line) = true;
            turn = line.next;
        }
        std::vector<GameEndEntry> end;
        for (Player* player : players) end = ReadGameEnd(player->Expect(Tags::Message::G_gameEnd));
        return end;
    }
};

TEST_F(RoomFlowTest, ARoomPlaysWaitsAgainAndItsLeadersSurrenderHandsTheLeadOn) {
    auto leader = RegisteredPlayer("leader");
    auto guest = RegisteredPlayer("guest");
    const std::uint16_t room = CreateRoom(*leader);
    Join(*guest, *leader, room);

    const std::uint16_t first = StartRoom(*leader, *guest, room);
    EXPECT_TRUE(first == leader->Id() || first == guest->Id());
    const std::vector<GameEndEntry> end = PlayToEnd({leader.get(), guest.get()}, first, 24);
    ASSERT_EQ(end.size(), 2u);
    // The entries are not listed by account, so the sums are compared and no entry has to be
    // matched to a name. It holds because both accounts start without experience.
    EXPECT_EQ(Account("leader").xp + Account("guest").xp,
              std::uint32_t{end[0].experience} + end[1].experience);

    // The room waits again: its leader starts the next match.
    StartRoom(*leader, *guest, room);
    // The surrender comes before any line is drawn, so it alone ends this second match.
    leader->Send(protocol::LeaveMatchRequest{});
    for (Player* player : {leader.get(), guest.get()}) {
        const auto left = player->Expect(Tags::Message::G_leaveRoom).As<protocol::LeaveMatchReply>();
        EXPECT_EQ(left.status, protocol::MatchStatus::Accepted);
        EXPECT_EQ(left.kind, protocol::LeaveKind::Left);
        EXPECT_EQ(left.removedPlayerID, leader->Id());
        EXPECT_EQ(left.newRoomLeaderID, guest->Id()) << "the lead goes to the player who stays";
    }
    // Just the player who stayed is listed at the end; the one who left has no entry.
    EXPECT_EQ(ReadGameEnd(guest->Expect(Tags::Message::G_gameEnd)).size(), 1u);
    EXPECT_EQ(MatchCount(), 0u);
}

TEST_F(RoomFlowTest, ARobotRoomPlaysAndTakesARematch) {
    auto player = ConnectPlayer();
    player->Send(protocol::LoginGuestRequest{{2, 0, 3}});
    player->Expect(Tags::Message::MM_Login_Guest);

    // Round 0 creates the robot room and round 1 asks for a rematch in it. Both replies are
    // assigned to the same RobotMatchReply, so one set of checks serves both rounds.
    for (int round = 0; round < 2; ++round) {
        protocol::RobotMatchReply reply;
        if (round == 0) {
            player->Send(protocol::NewGamePcRequest{kSquareBoard, 0, 2 /* Expert */,
                                                    static_cast<std::uint8_t>(kTurnTime.count()), 1, 3});
            reply = player->Expect(Tags::Message::RM_NewGameReq_PC).As<protocol::NewGamePcReply>();
        } else {
            player->Send(protocol::RematchPcRequest{2});
            reply = player->Expect(Tags::Message::RM_Rematch_PC).As<protocol::RematchPcReply>();
        }
        ASSERT_EQ(reply.result, protocol::CreateResult::Created) << "round " << round;
        EXPECT_EQ(reply.boardShape, kSquareBoard);
        const std::uint16_t robot = reply.robotID;
        EXPECT_EQ(reply.robotName, "Expert_PC");
        const std::uint16_t first = reply.whosTurnID;

        player->Send(protocol::ReadyRequest{});
        player->Expect(Tags::Message::G_Start);
        // A robot that has the first turn waits for this signal. Without it PlayToEnd would wait
        // for a line that nobody has set off.
        if (first == robot) player->Send(protocol::BotTurnRequest{});
        const std::vector<GameEndEntry> end = PlayToEnd({player.get()}, first, 24);
        ASSERT_EQ(end.size(), 2u);
        EXPECT_TRUE(end[0].id == robot || end[1].id == robot);
    }
}

}  // namespace
}  // namespace server::match_play_test
