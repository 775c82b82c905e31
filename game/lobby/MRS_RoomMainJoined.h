#pragma once
// The joined-room panel: the room's game card and room card and up to four player slots. The host
// starts the match; any member leaves (once: a second press before the answer only warns) or
// shares the room number.
#include <array>
#include <cstdint>

#include "game/lobby/LobbyPanel.h"

namespace engine {
class SceneObject;
}
class AudioMng;
class GameCardCtrl;
class MessageMngRooms;
class NotificationMng;
class PlayerNameParCtrl;
class ProfileIconFrameLvCtrl;
class RoomCardCtrl;

class MRS_RoomMainJoined : public LobbyPanel {
public:
    struct PlayerSlot {
        engine::SceneObject* slot = nullptr;
        ProfileIconFrameLvCtrl* profileIconFrameLv = nullptr;
        PlayerNameParCtrl* playerName = nullptr;
    };
    static constexpr std::size_t kSlots = 4;

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    bool isWaitingForServerMsg = false;
    MessageMngRooms* messageMngRooms = nullptr;
    engine::SceneObject* RoomMainJoined_Pnl = nullptr;
    GameCardCtrl* gameCardCtrl = nullptr;
    RoomCardCtrl* roomCardCtrl = nullptr;
    std::array<PlayerSlot, kSlots> playersUIList{};

    void CreateNewRoomHelperAfterUpdatingRoomAndPlayersList();
    void MsgPlayerJoinRoom();
    void MsgLeaveRoom(std::uint8_t msgStatus, std::uint16_t removedPlayerID, std::uint16_t newRoomLeaderID);
    void MsgStartGame(std::uint16_t boardShapeIndx, std::uint8_t boardSizeIndx);
    void UpdatePlayersPanelFromList(bool playWelcomeAudio, bool playLeaveAudio);
    void StartGame_Clk();
    void BackOrLeave_Clk();
    void ConfirmLeaveRoom();
    void ClkShareRoomID();
    void TutorialHelper_CreateNewRoomHelperAfterUpdatingRoomAndPlayersList();
    void DisableAllPnls() override;

    // "CubeBoard_54": the shape's tag name and the size's land count.
    static std::string MatchSceneName(std::uint16_t boardShapeIndx, std::uint8_t boardSizeIndx);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Play(std::string_view sound);
    void Toast(std::string_view key, bool isError);
    void OpenPanel();
};
