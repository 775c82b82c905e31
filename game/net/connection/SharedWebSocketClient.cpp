/*
 * Keeps one WebSocket session for the whole process and passes connect, send and disconnect calls
 * on to it. _webSocketConnection is the single slot: ConnectToServer fills it, and
 * DisconnectFromServer empties it, which has to happen before another connect is accepted. The
 * mutex guards the slot, while calls into the session are made after it is released.
 */
#include "game/net/connection/SharedWebSocketClient.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/net/connection/AsioSupport.h"
#include "game/net/connection/WebSocketSession.h"

namespace net {

SharedWebSocketClient& SharedWebSocketClient::Instance() {
    // Never destroyed: network threads may raise its events until the very end of the process.
    static SharedWebSocketClient* const instance = new SharedWebSocketClient(NetworkService::Shared());
    return *instance;
}

SharedWebSocketClient::SharedWebSocketClient(std::shared_ptr<NetworkService> network)
    : network_(std::move(network)) {}

std::string SharedWebSocketClient::BuildUrl(std::string_view address, std::uint16_t port,
                                            bool isUsingSecureConnection) {
    const char* scheme = isUsingSecureConnection ? "wss" : "ws";
    if (address.find(':') != std::string_view::npos)
        return engine::Format("{0}://[{1}]:{2}", scheme, address, port);
    return engine::Format("{0}://{1}:{2}", scheme, address, port);
}

void SharedWebSocketClient::ConnectToServer(std::string_view address, std::uint16_t port,
                                            bool isUsingSecureConnection) {
    const std::string url = BuildUrl(address, port, isUsingSecureConnection);
    std::shared_ptr<WebSocketSession> session;
    boost::asio::ip::tcp::endpoint endpoint;
    {
        std::lock_guard lock(mutex_);
        if (_webSocketConnection != nullptr) {
            engine::Log::Warning(
                engine::Format("SharedWebSocketClient: a WebSocket exists already; {0} is not opened until "
                               "it is disconnected",
                               url));
            return;
        }
        const auto ipAddress = ParseIpAddress(address);
        // Host names are not looked up here, so the address has to be a numeric one already.
        if (isUsingSecureConnection || !ipAddress) {
            FailToOpen(isUsingSecureConnection ? "secure WebSocket connections are not supported"
                                               : "not a numeric IP address: " + std::string(address));
            return;
        }
        endpoint = boost::asio::ip::tcp::endpoint(*ipAddress, port);
        session = std::make_shared<WebSocketSession>(network_->Context(), *this);
        // The slot is taken under the same lock as the check above, so of two connects at once
        // only one opens a session.
        _webSocketConnection = session;
    }
    engine::Log::Info("SharedWebSocketClient: connecting to " + url);
    // The Host header is the URL's authority.
    session->Open(endpoint, url.substr(url.find("://") + 3));
}

// Reports a refused connect as an error followed by a disconnect. No session has been made by
// then, so the slot stays empty and a later connect can be tried.
void SharedWebSocketClient::FailToOpen(const std::string& error) {
    engine::Log::Error("SharedWebSocketClient: " + error);
    ReceivedError.Invoke(error);
    Disconnected.Invoke();
}

// Takes the session out of the slot under the lock and closes it afterwards. A second call finds
// the slot empty and does nothing.
void SharedWebSocketClient::DisconnectFromServer() {
    std::shared_ptr<WebSocketSession> session;
    {
        std::lock_guard lock(mutex_);
        session = std::move(_webSocketConnection);
        _webSocketConnection.reset();
    }
    if (session != nullptr) session->Close();
}

// The local shared_ptr keeps the session alive through Send even if another thread disconnects
// meanwhile. Without a session the message is dropped, and the caller is not told.
void SharedWebSocketClient::SendMessageToServer(const std::uint8_t* array, std::size_t size) {
    std::shared_ptr<WebSocketSession> session;
    {
        std::lock_guard lock(mutex_);
        session = _webSocketConnection;
    }
    if (session != nullptr) session->Send(array, size);
}

bool SharedWebSocketClient::HasWebSocket() const {
    std::lock_guard lock(mutex_);
    return _webSocketConnection != nullptr;
}

}  // namespace net
