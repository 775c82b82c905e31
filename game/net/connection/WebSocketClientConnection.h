#pragma once
// A connection whose messages travel as WebSocket binary frames, one message per frame, through the
// process-wide WebSocket client. There is no greeting; the state follows the WebSocket's events.
#include <atomic>
#include <memory>
#include <string>

#include "game/net/connection/ClientConnection.h"
#include "game/net/connection/IWebSocketClient.h"

namespace net {

class WebSocketClientConnection : public ClientConnection {
public:
    // `address` is the server's numeric address as text (IPv4 dotted form or IPv6 text form).
    WebSocketClientConnection(std::string address, std::uint16_t port, bool isUsingSecureConnection);
    WebSocketClientConnection(std::string address, std::uint16_t port, bool isUsingSecureConnection,
                              IWebSocketClient& webSocketClient);
    ~WebSocketClientConnection() override;

    net::ConnectionState ConnectionState() const override;
    // One placeholder entry, 0.0.0.0 with the port: the address is known as text only.
    std::vector<IpEndPoint> RemoteEndPoints() const override { return RemoteEndPoints_; }
    // The only entry, whatever the name.
    std::optional<IpEndPoint> GetRemoteEndPoint(std::string_view name) const override;
    // Blocks during the opening handshake. Success means the attempt was made: the state tells
    // whether the WebSocket opened.
    std::optional<ConnectionError> Connect() override;
    bool SendMessageReliable(std::span<const std::uint8_t> messageBytes) override;
    bool SendMessageUnreliable(std::span<const std::uint8_t> messageBytes) override;
    // Closes and forgets the WebSocket; the state changes when the close event arrives.
    bool Disconnect() override;
    void Dispose() override;

private:
    struct Subscriptions;

    bool SendMessage(std::span<const std::uint8_t> messageBytes);

    const std::vector<IpEndPoint> RemoteEndPoints_;
    IWebSocketClient& _webSocketClient;
    const bool _isUsingSecureConnection;
    const std::string _address;
    const std::uint16_t _port;
    // Shared with the event handlers, which may outlive this object by one call.
    std::shared_ptr<Subscriptions> subscriptions_;
    std::atomic<bool> connectCalled_{false};
    std::atomic<bool> disposedValue_{false};
};

}  // namespace net
