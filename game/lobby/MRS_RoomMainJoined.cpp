/*
 * Fills and runs the joined-room panel from the shared User::room and User::playersList, which
 * must be up to date before a redraw. Messages about joining and leaving end in
 * UpdatePlayersPanelFromList, which redraws the slots from that list. Leaving takes two steps:
 * ConfirmLeaveRoom sends the request and raises isWaitingForServerMsg, and MsgLeaveRoom lowers it
 * and changes the shared state. Starting a match also goes through the server: StartGame_Clk only
 * asks, and MsgStartGame changes the scene. Service and widget pointers are tested before use, so
 * an unset one skips its own step and the rest still runs.
 */
#include "game/lobby/MRS_RoomMainJoined.h"

#include <string>

#include "core/catalog/BoardLevelManager.h"
#include "core/catalog/XP_Levels_Calculator.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareSheet.h"
#include "game/i18n/LanguagesManager.h"
#include "game/lobby/GameCardCtrl.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/lobby/RoomCardCtrl.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/shell/ShareMng.h"
#include "game/state/PlayerPictures.h"
#include "game/state/User.h"

void MRS_RoomMainJoined::OnCreate() {
    engine::Registry::Instance().Register(*this);
    // A service that is already assigned is kept; the lookup only fills an empty pointer.
    if (audioMng == nullptr) audioMng = lobby::FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
    LobbyPanel::OnCreate();
}

void MRS_RoomMainJoined::OnDestroyed() {
    // Teardown mirrors OnCreate in reverse: the base class finishes first, while this panel is
    // still registered.
    LobbyPanel::OnDestroyed();
    engine::Registry::Instance().Unregister(*this);
}

void MRS_RoomMainJoined::Play(std::string_view sound) {
    if (audioMng != nullptr) audioMng->Play(sound);
}

void MRS_RoomMainJoined::Toast(std::string_view key, bool isError) {
    if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, key, "", isError);
}

void MRS_RoomMainJoined::DisableAllPnls() {
    if (RoomMainJoined_Pnl != nullptr) RoomMainJoined_Pnl->SetActive(false);
}

void MRS_RoomMainJoined::OpenPanel() {
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(true, true, 0.9f, "empty");
    // The lobby-wide close request has to come before the activation below. This class's own
    // DisableAllPnls hides RoomMainJoined_Pnl, so a panel shown earlier could be hidden again at
    // once.
    if (MainRoomSceneMng* lobby = Lobby()) lobby->DisableAllPnls_ShowMainPnl(false);
    if (RoomMainJoined_Pnl != nullptr) RoomMainJoined_Pnl->SetActive(true);
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

// Expects User::room and User::playersList to be filled already, since both cards and the slots
// are read from them. The player count on the room card is the size of the list, not a field of
// the room.
void MRS_RoomMainJoined::CreateNewRoomHelperAfterUpdatingRoomAndPlayersList() {
    const Room& room = User::room;
    if (gameCardCtrl != nullptr) {
        gameCardCtrl->SetData(BoardLevelManager().GetBoardData(room.boardShapeIndx), room.boardSizeIndx);
    }
    if (roomCardCtrl != nullptr) {
        roomCardCtrl->SetData(room.ID, room.leaderName, static_cast<std::uint8_t>(User::playersList.size()),
                              room.maxPlayersNum, room.timer, room.minLandScore, room.maxLandScore,
                              room.status);
    }
    UpdatePlayersPanelFromList(false, false);
    OpenPanel();
}

void MRS_RoomMainJoined::UpdatePlayersPanelFromList(bool playWelcomeAudio, bool playLeaveAudio) {
    (void)playLeaveAudio;
    if (playWelcomeAudio) Play("Welcome");
    std::size_t i = 0;
    for (const Player& player : User::playersList) {
        // Players beyond the last slot are not drawn, which also keeps the index inside
        // playersUIList.
        if (i >= kSlots) break;
        PlayerSlot& slot = playersUIList[i++];
        if (slot.profileIconFrameLv != nullptr) {
            // The level is worked out from the player's total XP at each redraw, so it follows the
            // list without being stored.
            const XP_Levels_Calculator level(player.totalXP);
            slot.profileIconFrameLv->UpdateData(level.level, player.iconTagValueSelected,
                                                player.frameTagValueSelected);
        }
        if (slot.playerName != nullptr) slot.playerName->UpdatePlayerName(player.name);
        if (slot.slot != nullptr) slot.slot->SetActive(true);
    }
    // Carries on from where the first loop stopped. With two players, slots 0 and 1 were filled
    // and slots 2 and 3 are hidden here, which clears the slot of a player who has left.
    for (; i < kSlots; ++i) {
        if (playersUIList[i].slot != nullptr) playersUIList[i].slot->SetActive(false);
    }
}

void MRS_RoomMainJoined::MsgPlayerJoinRoom() {
    UpdatePlayersPanelFromList(true, false);
}

void MRS_RoomMainJoined::StartGame_Clk() {
    Play("Click");
    // The leader's ID is compared at the time of the press, so a player made leader by
    // MsgLeaveRoom can start from then on. The leader also needs a second player: a list of one
    // ends in the Need_More_Players toast.
    if (DRNetwokManager::Instance().DRClientID() != User::room.leaderID) {
        Toast("Only_Host_Start", true);
    } else if (User::playersList.size() > 1) {
        if (messageMngRooms != nullptr) messageMngRooms->s_StartGame(User::room.ID);
    } else {
        Toast("Need_More_Players", true);
    }
}

void MRS_RoomMainJoined::BackOrLeave_Clk() {
    // With no notification service there is no popup to confirm in, so the press leaves directly.
    if (notificationMng == nullptr) {
        ConfirmLeaveRoom();
        return;
    }
    notificationMng->Popup_Initiate(
        true, "Leave_Room_Popup", true, "Leave_Room", [this] { ConfirmLeaveRoom(); }, true, "Cancel",
        nullptr);
}

void MRS_RoomMainJoined::ConfirmLeaveRoom() {
    Play("Click");
    if (isWaitingForServerMsg) {
        Toast("Leaving_Game", true);
        return;
    }
    isWaitingForServerMsg = true;
    if (messageMngRooms != nullptr) messageMngRooms->s_LeaveRoomReq();
    Toast("Leaving_Game", false);
}

// Status 1 means a player was removed: either this client, which empties the room state and
// returns to the main panel, or another one, which updates the list and the host. Status 0 is a
// refusal. The waiting flag is lowered before the status is looked at, so a refused request can be
// sent again.
void MRS_RoomMainJoined::MsgLeaveRoom(std::uint8_t msgStatus, std::uint16_t removedPlayerID,
                                      std::uint16_t newRoomLeaderID) {
    isWaitingForServerMsg = false;
    if (msgStatus == 1 && removedPlayerID == DRNetwokManager::Instance().DRClientID()) {
        User::room.LeaveRoomMe();
        User::playersList.Clear();
        if (MainRoomSceneMng* lobby = Lobby()) lobby->DisableAllPnls_ShowMainPnl(true);
    } else if (msgStatus == 1) {
        // Removal comes before the leader lookup, so the departed player cannot be found as the
        // new leader. If the new ID is not in the list, the host name becomes empty.
        User::playersList.Remove(removedPlayerID);
        const Player* leader = User::playersList.Find(newRoomLeaderID);
        const std::string leaderName = leader != nullptr ? leader->name : std::string();
        User::room.UpdateLeader(newRoomLeaderID, leaderName);
        UpdatePlayersPanelFromList(false, true);
        if (roomCardCtrl != nullptr) roomCardCtrl->UpdateHostName(leaderName);
    } else if (msgStatus == 0) {
        Toast("Fail_Leave_Game", true);
    }
}

std::string MRS_RoomMainJoined::MatchSceneName(std::uint16_t boardShapeIndx, std::uint8_t boardSizeIndx) {
    const BoardLevelManager boards;
    const BoardLevelManager::BoardData board = boards.GetBoardData(boardShapeIndx);
    // An index past the end falls back to the first size: with three sizes, index 2 picks the
    // third and index 3 picks the first. The shape needs at least one size, because front() on an
    // empty list is undefined.
    const std::uint16_t size =
        boardSizeIndx < board.boardSizes.size() ? board.boardSizes[boardSizeIndx] : board.boardSizes.front();
    return boards.GetTagNameByValue(board.boardShapeTag) + "_" + std::to_string(size);
}

void MRS_RoomMainJoined::MsgStartGame(std::uint16_t boardShapeIndx, std::uint8_t boardSizeIndx) {
    // Detaches the message handlers before the scene changes, so the network manager no longer
    // holds the lobby's one. MainRoomSceneMng::OnCreate sets the rooms handler again when the
    // lobby is next created.
    DRNetwokManager::Instance().SetMessageMng(nullptr, nullptr, nullptr);
    const BoardLevelManager boards;
    const std::string sceneName = MatchSceneName(boardShapeIndx, boardSizeIndx);
    engine::Log::Info(engine::Format(
        "MRS_RoomMainJoined: BoardData: Name:({0}), Size:({1}) ... SceneName:({2})",
        boards.GetTagNameByValue(boardShapeIndx), static_cast<unsigned>(boardSizeIndx), sceneName));
    if (auto* scenes = lobby::FindService<ScenesManager>(GetEngine())) {
        scenes->ChangeScene(sceneName);
    } else {
        engine::Log::Error("MRS_RoomMainJoined: no ScenesManager to open " + sceneName);
    }
}

void MRS_RoomMainJoined::ClkShareRoomID() {
    engine::Log::Info("MRS_RoomMainJoined: Share General clicked");
    if (ShareMng* share = engine::Registry::Instance().Find<ShareMng>().Get()) {
        share->ShareText("Parcelora", "Parcelora", "Share_RoomID", std::to_string(User::room.ID));
    } else {
        engine::Log::Warning("MRS_RoomMainJoined: no ShareMng to share with");
    }
}

// Shows the same panel for the tutorial with fixed values and the local user's profile, without
// reading or changing User::room or User::playersList.
void MRS_RoomMainJoined::TutorialHelper_CreateNewRoomHelperAfterUpdatingRoomAndPlayersList() {
    if (gameCardCtrl != nullptr) gameCardCtrl->SetData(BoardLevelManager().GetBoardData(0), 0);
    // The arguments follow the order used for a real room: number 1122, the user as leader, 1 of 4
    // players, timer 30, land scores from -2 to 3, status 0.
    if (roomCardCtrl != nullptr) roomCardCtrl->SetData(1122, User::name, 1, 4, 30, -2, 3, 0);
    PlayerSlot& first = playersUIList[0];
    const PlayerPictures& pictures = PlayerPictures::Current();
    if (first.profileIconFrameLv != nullptr) {
        first.profileIconFrameLv->UpdateData(User::xp_lv.level,
                                             pictures.IconPicture(User::iconTagValueSelected),
                                             pictures.FramePicture(User::frameTagValueSelected));
    }
    if (first.playerName != nullptr) first.playerName->UpdatePlayerName(User::name);
    if (first.slot != nullptr) first.slot->SetActive(true);
    // Starts at 1 because slot 0 holds the user.
    for (std::size_t i = 1; i < kSlots; ++i) {
        if (playersUIList[i].slot != nullptr) playersUIList[i].slot->SetActive(false);
    }
    OpenPanel();
}
