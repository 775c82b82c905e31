/*
 * Ties a panel to the lobby manager's close-all event. Derived classes that override these hooks
 * must call them too.
 */
#include "game/lobby/LobbyPanel.h"

#include "game/lobby/LobbyServices.h"
#include "game/lobby/MainRoomSceneMng.h"

MainRoomSceneMng* LobbyPanel::Lobby() const {
    return lobby::FindRegistered<MainRoomSceneMng>();
}

void LobbyPanel::OnCreate() {
    if (MainRoomSceneMng* lobby = Lobby()) {
        subscription_ = lobby->DisableAllPnlsRequest_Event.Subscribe([this] { DisableAllPnls(); });
    }
}

void LobbyPanel::OnDestroyed() {
    // The manager is looked up again because it may already be gone; zero means nothing was
    // subscribed.
    if (MainRoomSceneMng* lobby = Lobby(); lobby != nullptr && subscription_ != 0) {
        lobby->DisableAllPnlsRequest_Event.Unsubscribe(subscription_);
    }
    subscription_ = 0;
}
