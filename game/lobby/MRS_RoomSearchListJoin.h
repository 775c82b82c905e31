#pragma once
// The rooms of a search as a list of room cards; picking one opens the join panel, which asks for the
// password of a private room and sends the join request.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/lobby/LobbyPanel.h"
#include "game/state/Room.h"

namespace engine {
class InputField;
class SceneObject;
}  // namespace engine
class AudioMng;
class GameCardCtrl;
class MessageMngRooms;
class NotificationMng;
class RoomCardCtrl;

class MRS_RoomSearchListJoin : public LobbyPanel {
public:
    // One list entry as the scene's template builds it: the entry object (children "GameRoomCard"
    // and "JoinBtn") and the two cards on it.
    struct RoomEntry {
        engine::SceneObject* entry = nullptr;
        GameCardCtrl* gameCard = nullptr;
        RoomCardCtrl* roomCard = nullptr;
    };

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    MessageMngRooms* messageMngRooms = nullptr;
    engine::SceneObject* RLJ_RoomList_JoinRoom_Pnl = nullptr;
    engine::SceneObject* RJ_JoinRoom_Pnl = nullptr;
    engine::SceneObject* RJ_GameRoomCardBtnUI = nullptr;
    GameCardCtrl* RJ_GameCard = nullptr;
    RoomCardCtrl* RJ_RoomCard = nullptr;
    engine::SceneObject* RL_RoomBtnHolder = nullptr;
    engine::InputField* RJ_txtPassword = nullptr;
    std::vector<Room> RLJ_RoomsList;
    std::function<RoomEntry(engine::SceneObject& holder)> roomEntryTemplate;

    void RL_InitializeRoomListPnl(const std::vector<Room>& rooms);
    void RL_OnBtnRoomClicked();
    void RL_ClkBack();
    void RJ_Initilizer(std::uint16_t roomID);
    void RJ_JoinClicked();
    void RJ_BackClicked();
    void DisableAllPnls() override;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Play(std::string_view sound);
    void Waiting(bool on, float transparency);
};
