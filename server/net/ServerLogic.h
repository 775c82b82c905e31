#pragma once
// The seam between the network layer and the game logic. The network threads only move bytes; every
// call below happens on the one logic thread, which owns all game state.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/net/wire/Message.h"
#include "core/protocol/TransportKind.h"
#include "server/net/ServerClock.h"

namespace server {

using ClientId = std::uint16_t;

using TransportKind = protocol::TransportKind;

struct ConnectionInfo {
    ClientId id = 0;
    TransportKind kind = TransportKind::Tcp;
    std::string remoteAddress;
};

// How the logic answers: messages go out in the order they are sent, per client.
class ClientSender {
public:
    virtual ~ClientSender() = default;
    virtual void Send(ClientId client, const wire::Message& message) = 0;
    // Closes the connection; OnDisconnected follows on the logic thread.
    virtual void Disconnect(ClientId client, std::string_view reason) = 0;
    // Whether Post works: a sender with a logic thread of its own. Without one (tests that drive the
    // logic directly), work meant for other threads runs at once on the caller's.
    virtual bool HasLogicThread() const { return false; }
    // Any thread: runs the task later on the logic thread (never after the logic has stopped).
    virtual void Post(std::function<void()> task) { (void)task; }
};

class ServerLogic {
public:
    virtual ~ServerLogic() = default;
    virtual void OnConnected(const ConnectionInfo& connection) = 0;
    // Game messages only: pings are answered and command messages handled by the network layer.
    virtual void OnMessage(ClientId client, const wire::Message& message) = 0;
    virtual void OnDisconnected(ClientId client) = 0;
    // Called regularly (every tick interval of the server) for timers.
    virtual void OnTick(TimePoint now) { (void)now; }
    // Last call on the logic thread, once the host stops: nothing may be posted to it any more.
    virtual void OnStopping() {}
};

}  // namespace server
