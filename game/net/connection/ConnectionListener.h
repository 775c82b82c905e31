#pragma once
// What a connection tells its owner. Called on network threads; the bytes are valid during the call.
#include <cstdint>
#include <mutex>
#include <span>

#include "game/net/connection/ConnectionState.h"
#include "game/net/connection/SocketError.h"

namespace net {

class ConnectionListener {
public:
    virtual ~ConnectionListener() = default;
    virtual void OnMessageReceived(std::span<const std::uint8_t> messageBytes, SendMode mode) = 0;
    // The connection was lost (not given for a local Disconnect of the stream connections).
    virtual void OnDisconnected(SocketError error) = 0;
};

// The owner's listener as the network threads see it. Notifications are made under the slot's lock,
// so once Clear() has returned no notification is running or will run.
class ListenerSlot {
public:
    void Set(ConnectionListener* listener);
    void Clear() { Set(nullptr); }
    void NotifyMessage(std::span<const std::uint8_t> messageBytes, SendMode mode);
    void NotifyDisconnected(SocketError error);

private:
    std::mutex mutex_;
    ConnectionListener* listener_ = nullptr;
};

}  // namespace net
