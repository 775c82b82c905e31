#pragma once
// The game's view of a WebSocket: open, close, binary message and error events, raised on network
// threads, and three operations.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/net/connection/ThreadSafeEvent.h"

namespace net {

class IWebSocketClient {
public:
    virtual ~IWebSocketClient() = default;

    ThreadSafeEvent<> Connected;
    ThreadSafeEvent<> Disconnected;
    // The bytes of one binary frame, valid during the call.
    ThreadSafeEvent<std::span<const std::uint8_t>> ReceivedByteArrayMessage;
    ThreadSafeEvent<const std::string&> ReceivedError;

    // Blocks until the opening handshake succeeded or failed; does nothing while a WebSocket exists.
    virtual void ConnectToServer(std::string_view address, std::uint16_t port,
                                 bool isUsingSecureConnection) = 0;
    // Closes the WebSocket, if there is one, and forgets it.
    virtual void DisconnectFromServer() = 0;
    // Sends the first `size` bytes of `array` as one binary frame, when a WebSocket exists.
    virtual void SendMessageToServer(const std::uint8_t* array, std::size_t size) = 0;
};

}  // namespace net
