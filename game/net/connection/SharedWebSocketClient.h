#pragma once
// The process-wide WebSocket client: at most one WebSocket at a time, binary frames only (text frames
// from the server are dropped). Plain "ws" only: a secure connection fails with an error event.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "game/net/connection/IWebSocketClient.h"
#include "game/net/connection/NetworkService.h"

namespace net {

class WebSocketSession;

class SharedWebSocketClient : public IWebSocketClient {
public:
    static SharedWebSocketClient& Instance();

    // "ws://host:port", or "ws://[address]:port" when the address text holds a colon (IPv6); "wss"
    // when secure. No path, no query.
    static std::string BuildUrl(std::string_view address, std::uint16_t port, bool isUsingSecureConnection);

    void ConnectToServer(std::string_view address, std::uint16_t port, bool isUsingSecureConnection) override;
    void DisconnectFromServer() override;
    void SendMessageToServer(const std::uint8_t* array, std::size_t size) override;

    bool HasWebSocket() const;

private:
    explicit SharedWebSocketClient(std::shared_ptr<NetworkService> network);
    void FailToOpen(const std::string& error);

    const std::shared_ptr<NetworkService> network_;
    mutable std::mutex mutex_;
    std::shared_ptr<WebSocketSession> _webSocketConnection;
};

}  // namespace net
