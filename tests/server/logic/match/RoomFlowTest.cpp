// Matches as the rooms start them: a room is created, joined and started over the wire, plays to
// its end, waits again and starts again; a robot room plays and takes a rematch. Leaders are handed
// on when a leader surrenders.
#include "tests/server/logic/match/MatchPlayKit.h"

namespace server::match_play_test {
namespace {

constexpr std::uint16_t kSquareBoard = 4;  // SquareBoard_9: size index 0, 24 lines

class RoomFlowTest : public MatchPlayTest {
protected:
    std::uint16_t CreateRoom(Player& leader) {
        wire::MessageWriter writer;
        writer.WriteByte(2);
        writer.WriteUShort(kSquareBoard);
        writer.WriteByte(0);
        writer.WriteString("0");
        writer.WriteByte(static_cast<std::uint8_t>(kTurnTime.count()));
        writer.WriteSByte(-1);
        writer.WriteSByte(2);
        leader.Send(Tags::Message::RM_NewGameReq, writer);
        const Received reply = leader.Expect(Tags::Message::RM_NewGameReq);
        wire::MessageReader reader = reply.Reader();
        EXPECT_EQ(reader.ReadByte(), 1);
        return reader.ReadUShort();
    }
    void Join(Player& player, Player& leader, std::uint16_t room) {
        wire::MessageWriter writer;
        writer.WriteUShort(room);
        writer.WriteString("0");
        player.Send(Tags::Message::RM_JoinRoom_Search, writer);
        player.Expect(Tags::Message::RM_JoinRoom_Requester);
        leader.Expect(Tags::Message::RM_JoinRoom_Players);
    }
    // The leader starts the room; returns who moves first.
    std::uint16_t StartRoom(Player& leader, Player& other, std::uint16_t room) {
        wire::MessageWriter writer;
        writer.WriteUShort(room);
        leader.Send(Tags::Message::RM_StartGame, writer);
        std::uint16_t first = 0;
        for (Player* player : {&leader, &other}) {
            const Received started = player->Expect(Tags::Message::RM_StartGame);
            wire::MessageReader reader = started.Reader();
            EXPECT_EQ(reader.ReadByte(), 1);
            EXPECT_EQ(reader.ReadUShort(), kSquareBoard);
            EXPECT_EQ(reader.ReadByte(), 0);
            first = reader.ReadUShort();
        }
        for (Player* player : {&leader, &other}) player->Send(Tags::Message::G_Ready);
        for (Player* player : {&leader, &other}) player->Expect(Tags::Message::G_Start);
        return first;
    }
    // Plays every line, lowest free first; every player hears every line. Returns the game end.
    std::vector<GameEndEntry> PlayToEnd(const std::vector<Player*>& players, std::uint16_t turn,
                                        std::size_t lineCount) {
        std::vector<bool> taken(lineCount, false);
        for (std::size_t move = 0; move < lineCount && !HasFailure(); ++move) {
            for (Player* player : players) {
                if (player->Id() == turn) {
                    player->SendLine(static_cast<std::uint16_t>(std::find(taken.begin(), taken.end(), false) -
                                                                taken.begin()));
                }
            }
            LineMessage line;
            for (Player* player : players) line = ReadLine(player->Expect(Tags::Message::G_lineSelected));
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
    EXPECT_EQ(Account("leader").xp + Account("guest").xp,
              std::uint32_t{end[0].experience} + end[1].experience);

    // The room waits again: its leader starts the next match.
    StartRoom(*leader, *guest, room);
    leader->Send(Tags::Message::G_leaveRoom);
    for (Player* player : {leader.get(), guest.get()}) {
        const Received left = player->Expect(Tags::Message::G_leaveRoom);
        wire::MessageReader reader = left.Reader();
        EXPECT_EQ(reader.ReadByte(), 1);
        EXPECT_EQ(reader.ReadByte(), 0);
        EXPECT_EQ(reader.ReadUShort(), leader->Id());
        EXPECT_EQ(reader.ReadUShort(), guest->Id()) << "the lead goes to the player who stays";
    }
    EXPECT_EQ(ReadGameEnd(guest->Expect(Tags::Message::G_gameEnd)).size(), 1u);
    EXPECT_EQ(MatchCount(), 0u);
}

TEST_F(RoomFlowTest, ARobotRoomPlaysAndTakesARematch) {
    auto player = ConnectPlayer();
    wire::MessageWriter guest;
    guest.WriteInt(2);
    guest.WriteInt(0);
    guest.WriteInt(3);
    player->Send(Tags::Message::MM_Login_Guest, guest);
    player->Expect(Tags::Message::MM_Login_Guest);

    wire::MessageWriter request;
    request.WriteUShort(kSquareBoard);
    request.WriteByte(0);
    request.WriteByte(2);  // Expert
    request.WriteByte(static_cast<std::uint8_t>(kTurnTime.count()));
    request.WriteSByte(1);
    request.WriteSByte(3);
    Tags::Message tag = Tags::Message::RM_NewGameReq_PC;
    for (int round = 0; round < 2; ++round) {
        player->Send(tag, request);
        const Received reply = player->Expect(tag);
        wire::MessageReader reader = reply.Reader();
        ASSERT_EQ(reader.ReadByte(), 1) << "round " << round;
        reader.ReadUShort();  // room
        reader.ReadUShort();  // colour
        EXPECT_EQ(reader.ReadUShort(), kSquareBoard);
        reader.ReadByte();
        reader.ReadByte();
        reader.ReadSByte();
        reader.ReadSByte();
        const std::uint16_t robot = reader.ReadUShort();
        EXPECT_EQ(reader.ReadString(), "Expert_PC");
        reader.ReadUShort();
        const std::uint16_t first = reader.ReadUShort();

        player->Send(Tags::Message::G_Ready);
        player->Expect(Tags::Message::G_Start);
        if (first == robot) player->Send(Tags::Message::G_Bot_PC_Turn);
        const std::vector<GameEndEntry> end = PlayToEnd({player.get()}, first, 24);
        ASSERT_EQ(end.size(), 2u);
        EXPECT_TRUE(end[0].id == robot || end[1].id == robot);

        request = wire::MessageWriter();
        request.WriteByte(2);
        tag = Tags::Message::RM_Rematch_PC;
    }
}

}  // namespace
}  // namespace server::match_play_test
