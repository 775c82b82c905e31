#pragma once
// The client end of one connection to the game server, whatever the transport. A connection object
// serves one connect attempt. Connect blocks the calling thread; receives and send completions run on
// network threads and reach the owner through its ConnectionListener.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/net/connection/ConnectionListener.h"
#include "game/net/connection/ConnectionState.h"
#include "game/net/connection/IpEndPoint.h"
#include "game/net/connection/SocketError.h"

namespace net {

class ClientConnection {
public:
    ClientConnection() : listener_(std::make_shared<ListenerSlot>()) {}
    virtual ~ClientConnection() = default;
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    virtual net::ConnectionState ConnectionState() const = 0;
    virtual std::vector<IpEndPoint> RemoteEndPoints() const = 0;
    // Empty (with an error logged) for a name the transport does not know.
    virtual std::optional<IpEndPoint> GetRemoteEndPoint(std::string_view name) const = 0;

    // Blocking connect and set-up; empty on success.
    virtual std::optional<ConnectionError> Connect() = 0;
    virtual bool SendMessageReliable(std::span<const std::uint8_t> messageBytes) = 0;
    virtual bool SendMessageUnreliable(std::span<const std::uint8_t> messageBytes) = 0;
    // False when already disconnected.
    virtual bool Disconnect() = 0;
    // Once: disconnects, releases the sockets and stops all notifications.
    virtual void Dispose() = 0;

    // The listener must outlive the connection or be replaced (Dispose also clears it).
    void SetListener(ConnectionListener* listener) { listener_->Set(listener); }

protected:
    const std::shared_ptr<ListenerSlot>& Listener() const { return listener_; }

private:
    std::shared_ptr<ListenerSlot> listener_;
};

}  // namespace net
