#pragma once
// A lobby panel component: follows the lobby manager's close-all event from its creation to its
// destruction, hiding its panels in DisableAllPnls.
#include <cstdint>

#include "engine/Component.h"

class MainRoomSceneMng;

class LobbyPanel : public engine::Component {
public:
    virtual void DisableAllPnls() = 0;

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    // The lobby manager while it lives.
    MainRoomSceneMng* Lobby() const;

private:
    std::uint64_t subscription_ = 0;
};
