/*
 * Tests the panel of a room the player has joined: its slots and card, starting, leaving, and the
 * move to a match. Seat fills User's player list and room and has the panel redraw from them,
 * standing in for the server's messages. Tests then press buttons or call the Msg handlers with a
 * server's answer, and compare the panel with that shared state. A leave request raises
 * isWaitingForServerMsg, and the answer to it lowers the flag again.
 */
#include <string>

#include "game/lobby/RoomCardCtrl.h"
#include "game/state/PlayerPictures.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

constexpr const char* kRoom = "MainRoomScene/Canvas/RoomMainJoined_Pnl/";

class JoinedRoom : public LobbyFixture {
protected:
    static Player Member(std::uint16_t id, const std::string& name, std::uint32_t xp = 0) {
        return Player(id, name, 2, xp, PlayerPictures::Current().IconPicture(0),
                      PlayerPictures::Current().FramePicture(0));
    }
    // A room of the given members led by `leader`; the local player is number 0 (no connection).
    void Seat(std::vector<Player> members, std::uint16_t leader, std::uint8_t capacity = 4) {
        User::playersList.Clear();
        for (Player& member : members) User::playersList.Add(std::move(member));
        User::room = Room(77, 0, 0, static_cast<std::uint8_t>(User::playersList.size()), capacity, 0, leader,
                          User::playersList.At(leader).name, 30, -1, 2);
        Joined().CreateNewRoomHelperAfterUpdatingRoomAndPlayersList();
        H().Step(1, kFrame);
    }
    std::string CardText(TMPTextSetter* text) { return TextOf(*text); }
};

TEST_F(JoinedRoom, OnlyTheHostStartsAndOnlyWithAnotherPlayer) {
    OpenReturningLobby();
    struct Row {
        const char* name;
        std::vector<Player> members;
        std::uint16_t leader;
        const char* toast;
        std::size_t starts;
    };
    // A null toast means that no toast may appear and that one start message goes out. Member 0 is
    // the local player, so the leader number decides whether the player is the host.
    const Row rows[] = {
        {"a member who is not the host", {Member(5, "Host"), Member(0, "Me")}, 5, "Only_Host_Start", 0},
        {"the host alone", {Member(0, "Me")}, 0, "Need_More_Players", 0},
        {"the host with a guest", {Member(0, "Me"), Member(9, "Guest")}, 0, nullptr, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Old messages and a toast still showing from the previous row would otherwise be taken
        // for this row's result.
        sent.clear();
        Notifications().Toast_Stop();
        Seat(row.members, row.leader);
        Click(std::string(kRoom) + "btnStartGame");
        if (row.toast != nullptr) {
            EXPECT_TRUE(ToastShown());
            EXPECT_EQ(ToastKey(), row.toast);
        } else {
            EXPECT_FALSE(ToastShown());
        }
        EXPECT_EQ(CountSent(19), row.starts);
    }
}

TEST_F(JoinedRoom, TheSlotsShowTheMembersInOrderAndHideTheRest) {
    OpenReturningLobby();
    // Three members in a room of four give "3/4" and leave the fourth slot hidden. The 255 XP
    // appears as level 7, and the name Beginner_PC is replaced by a display name, while ordinary
    // names are shown unchanged.
    Seat({Member(0, "Me", 255), Member(4, "Beginner_PC"), Member(8, "Rana")}, 0);
    EXPECT_TRUE(Joined().RoomMainJoined_Pnl->ActiveSelf());
    EXPECT_FALSE(Lobby().pnlMain->ActiveSelf());
    const auto& slots = Joined().playersUIList;
    EXPECT_EQ(TextOf(*slots[0].playerName->playerName_txt), "Me");
    EXPECT_EQ(TextOf(*slots[0].profileIconFrameLv->lv_txt), "7");
    EXPECT_EQ(TextOf(*slots[1].playerName->playerName_txt), "Ruver");
    EXPECT_EQ(TextOf(*slots[2].playerName->playerName_txt), "Rana");
    EXPECT_TRUE(slots[2].slot->ActiveSelf());
    EXPECT_FALSE(slots[3].slot->ActiveSelf());
    EXPECT_EQ(CardText(Joined().roomCardCtrl->playersNum_txt), "3/4");
    EXPECT_EQ(CardText(Joined().roomCardCtrl->roomId_txt), "77");
    EXPECT_EQ(CardText(Joined().roomCardCtrl->score_txt), "-1:2");
    EXPECT_EQ(Joined().roomCardCtrl->roomPass_txt->GetKeyName(), "Public_Game");
}

TEST_F(JoinedRoom, PressingLeaveTwiceSendsOneRequestAndWarnsTheSecondTime) {
    OpenReturningLobby();
    Seat({Member(0, "Me"), Member(3, "Other")}, 0);
    const int errorsBefore = ErrorSounds();
    Joined().ConfirmLeaveRoom();
    EXPECT_EQ(ToastKey(), "Leaving_Game");
    EXPECT_EQ(ErrorSounds(), errorsBefore);
    // The waiting flag is already up, so this call repeats the toast with an error sound and sends
    // nothing. That keeps the count of message 13 at one.
    Joined().ConfirmLeaveRoom();
    EXPECT_EQ(ToastKey(), "Leaving_Game");
    EXPECT_EQ(ErrorSounds(), errorsBefore + 1);
    EXPECT_EQ(CountSent(13), 1u);
    EXPECT_TRUE(Joined().isWaitingForServerMsg);

    // The arguments are the result, the player who left and the new leader. As 0 is the local
    // player, the room and list are emptied and the main menu returns.
    Joined().MsgLeaveRoom(1, 0, 3);
    EXPECT_FALSE(Joined().isWaitingForServerMsg);
    EXPECT_EQ(User::room.ID, 0);
    EXPECT_TRUE(User::playersList.empty());
    EXPECT_TRUE(Lobby().pnlMain->ActiveSelf());
    EXPECT_FALSE(Joined().RoomMainJoined_Pnl->ActiveSelf());
}

TEST_F(JoinedRoom, AnotherPlayersLeaveNamesTheNewHostAndKeepsTheCardsCount) {
    OpenReturningLobby();
    Seat({Member(6, "Leader"), Member(0, "Me"), Member(9, "Third")}, 6);
    // Here the leaver is someone else, so the panel stays open and leadership passes to 9. The
    // list shrinks to two and the third slot hides, while the room's own playerNum, which the card
    // shows, stays at 3.
    Joined().MsgLeaveRoom(1, 6, 9);
    EXPECT_FALSE(User::playersList.Contains(6));
    EXPECT_EQ(User::room.leaderID, 9);
    EXPECT_EQ(User::room.leaderName, "Third");
    EXPECT_EQ(User::room.playerNum, 3);
    EXPECT_EQ(CardText(Joined().roomCardCtrl->host_txt), "Third");
    EXPECT_EQ(CardText(Joined().roomCardCtrl->playersNum_txt), "3/4");
    EXPECT_FALSE(Joined().playersUIList[2].slot->ActiveSelf());
    EXPECT_TRUE(Joined().RoomMainJoined_Pnl->ActiveSelf());

    // The flag is raised by hand because no request was sent. Result 0 reports a failure and
    // result 7 is unknown; both must lower the flag, or the player could not ask to leave again.
    // Neither removes anyone from the list.
    Joined().isWaitingForServerMsg = true;
    Joined().MsgLeaveRoom(0, 0, 9);
    EXPECT_EQ(ToastKey(), "Fail_Leave_Game");
    EXPECT_FALSE(Joined().isWaitingForServerMsg);
    Joined().isWaitingForServerMsg = true;
    Joined().MsgLeaveRoom(7, 0, 9);
    EXPECT_FALSE(Joined().isWaitingForServerMsg);
    EXPECT_EQ(User::playersList.size(), 2u);
}

TEST_F(JoinedRoom, AMatchStartsInTheSceneNamedAfterShapeAndSize) {
    struct Row {
        std::uint16_t shape;
        std::uint8_t size;
        const char* scene;
    };
    // The name depends on both values: shape 0 gives CubeBoard_54 for size 0 and CubeBoard_150 for
    // size 1. The lookup is static, so these rows run before a lobby is open.
    const Row rows[] = {{0, 0, "CubeBoard_54"},    {0, 1, "CubeBoard_150"}, {1, 1, "PyramideBoard_100"},
                        {2, 0, "RhombusBoard_25"}, {3, 0, "ShedBoard_81"},  {4, 2, "SquareBoard_49"},
                        {5, 0, "TriangleBoard_9"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        EXPECT_EQ(MRS_RoomMainJoined::MatchSceneName(row.shape, row.size), row.scene);
    }
    OpenReturningLobby();
    Joined().MsgStartGame(1, 1);
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::PyramideBoard_100));
    EXPECT_TRUE(H().Log().Contains("SceneName:(PyramideBoard_100)"));
    // The lobby's room message handler must be gone from the registry once the match scene has
    // been requested.
    EXPECT_FALSE(engine::Registry::Instance().Find<MessageMngRooms>());
}

TEST_F(JoinedRoom, TheTutorialExampleRoomShowsThePlayerAlone) {
    OpenReturningLobby();
    // The name is set before the helper runs, because the example room takes its host from it. The
    // room number, capacity and land values come from the helper itself, so Seat is not needed.
    User::name = "Samir";
    Joined().TutorialHelper_CreateNewRoomHelperAfterUpdatingRoomAndPlayersList();
    EXPECT_EQ(CardText(Joined().roomCardCtrl->roomId_txt), "1122");
    EXPECT_EQ(CardText(Joined().roomCardCtrl->host_txt), "Samir");
    EXPECT_EQ(CardText(Joined().roomCardCtrl->playersNum_txt), "1/4");
    EXPECT_EQ(CardText(Joined().roomCardCtrl->score_txt), "-2:3");
    EXPECT_TRUE(Joined().playersUIList[0].slot->ActiveSelf());
    EXPECT_FALSE(Joined().playersUIList[1].slot->ActiveSelf());
    EXPECT_TRUE(Joined().RoomMainJoined_Pnl->ActiveSelf());
}

}  // namespace
