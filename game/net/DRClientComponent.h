#pragma once
// The message client's holder: owns the client (and so the connection) for the life of the
// persistent managers object, hands it to the network manager, and raises the client's queued
// events at the engine's network step of every frame.
#include <memory>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "game/net/connection/MessageClient.h"

class DRClientComponent : public engine::Component {
public:
    // Used when the client is made (on creation); tests shorten the timeouts.
    net::MessageClientOptions options;

    // Empty before creation.
    net::MessageClient* Client() const { return client_.get(); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<net::MessageClient> client_;
    engine::PhaseHookId dispatchHook_ = 0;
};
