/*
 * Turns the events of a shared WebSocket client into the state and listener calls of one
 * connection. The part the events touch lives in Subscriptions, a separately owned object, so an
 * event arriving while the connection is destroyed still finds valid memory or nothing. Connect
 * subscribes and then asks the client to open; the events move the state on from there. The first
 * close event, or Dispose, takes the handlers off again.
 */
#include "game/net/connection/WebSocketClientConnection.h"

#include <mutex>

#include "game/net/connection/SharedWebSocketClient.h"

namespace net {

// The state and the four handlers, shared with the WebSocket client's events.
struct WebSocketClientConnection::Subscriptions : std::enable_shared_from_this<Subscriptions> {
    Subscriptions(IWebSocketClient& webSocketClient, std::shared_ptr<ListenerSlot> listenerSlot)
        : client(webSocketClient), listener(std::move(listenerSlot)) {}

    // Needs the object to be owned by a shared_ptr already, since weak_from_this would give an
    // empty pointer inside the constructor. A second call while subscribed does nothing, so no
    // event is handled twice.
    void Subscribe() {
        std::lock_guard lock(mutex);
        if (subscribed) return;
        subscribed = true;
        // The handlers hold weak pointers so that the client's events don't keep this object
        // alive. A successful lock() keeps it alive until the handler returns.
        const std::weak_ptr<Subscriptions> weak = weak_from_this();
        connectedId = client.Connected.Subscribe([weak] {
            if (auto self = weak.lock()) self->OnConnected();
        });
        disconnectedId = client.Disconnected.Subscribe([weak] {
            if (auto self = weak.lock()) self->OnDisconnected();
        });
        messageId = client.ReceivedByteArrayMessage.Subscribe([weak](std::span<const std::uint8_t> bytes) {
            if (auto self = weak.lock()) self->OnReceivedByteArrayMessage(bytes);
        });
        errorId = client.ReceivedError.Subscribe([weak](const std::string&) {
            // An error is followed by the close event, which disconnects.
            if (auto self = weak.lock()) self->OnReceivedError();
        });
    }

    // True when the handlers were subscribed.
    bool Unsubscribe() {
        // The flag is tested and cleared under the mutex, so when a close event and Dispose race,
        // only one of them gets true.
        std::lock_guard lock(mutex);
        if (!subscribed) return false;
        subscribed = false;
        client.Connected.Unsubscribe(connectedId);
        client.Disconnected.Unsubscribe(disconnectedId);
        client.ReceivedByteArrayMessage.Unsubscribe(messageId);
        client.ReceivedError.Unsubscribe(errorId);
        return true;
    }

    void OnConnected() { state.store(net::ConnectionState::Connected); }

    void OnDisconnected() {
        // The state is stored before the listener is told, so a listener that asks for it sees
        // Disconnected.
        state.store(net::ConnectionState::Disconnected);
        // Only the first close event of this connection is reported.
        if (Unsubscribe()) listener->NotifyDisconnected(SocketError::Success);
    }

    void OnReceivedByteArrayMessage(std::span<const std::uint8_t> bytes) {
        listener->NotifyMessage(bytes, SendMode::Reliable);
    }

    void OnReceivedError() {}

    // Not owned: the client must outlive this object, because Unsubscribe uses it.
    IWebSocketClient& client;
    const std::shared_ptr<ListenerSlot> listener;
    // Atomic because event handlers write it while other threads may read it through
    // ConnectionState.
    std::atomic<net::ConnectionState> state{net::ConnectionState::Disconnected};
    std::mutex mutex;
    // The mutex guards this flag and the four ids below; the ids are meaningful only while the
    // flag is true.
    bool subscribed = false;
    SubscriptionId connectedId = 0;
    SubscriptionId disconnectedId = 0;
    SubscriptionId messageId = 0;
    SubscriptionId errorId = 0;
};

WebSocketClientConnection::WebSocketClientConnection(std::string address, std::uint16_t port,
                                                     bool isUsingSecureConnection)
    : WebSocketClientConnection(std::move(address), port, isUsingSecureConnection,
                                SharedWebSocketClient::Instance()) {}

WebSocketClientConnection::WebSocketClientConnection(std::string address, std::uint16_t port,
                                                     bool isUsingSecureConnection,
                                                     IWebSocketClient& webSocketClient)
    : RemoteEndPoints_{IpEndPoint{"0.0.0.0", port}},
      _webSocketClient(webSocketClient),
      _isUsingSecureConnection(isUsingSecureConnection),
      _address(std::move(address)),
      _port(port),
      subscriptions_(std::make_shared<Subscriptions>(webSocketClient, Listener())) {}

WebSocketClientConnection::~WebSocketClientConnection() {
    Dispose();
}

net::ConnectionState WebSocketClientConnection::ConnectionState() const {
    return subscriptions_->state.load();
}

std::optional<IpEndPoint> WebSocketClientConnection::GetRemoteEndPoint(std::string_view) const {
    return RemoteEndPoints_.front();
}

std::optional<ConnectionError> WebSocketClientConnection::Connect() {
    connectCalled_.store(true);
    // Connecting is stored before the client is asked to open, or it could overwrite a Connected
    // or Disconnected already set by an event.
    subscriptions_->state.store(net::ConnectionState::Connecting);
    // Subscribing must come before ConnectToServer: a WebSocketSession raises events only for
    // handlers that existed when it was constructed, so later ones would hear nothing from it.
    subscriptions_->Subscribe();
    _webSocketClient.ConnectToServer(_address, _port, _isUsingSecureConnection);
    return std::nullopt;
}

bool WebSocketClientConnection::SendMessageReliable(std::span<const std::uint8_t> messageBytes) {
    return SendMessage(messageBytes);
}

bool WebSocketClientConnection::SendMessageUnreliable(std::span<const std::uint8_t> messageBytes) {
    return SendMessage(messageBytes);
}

bool WebSocketClientConnection::SendMessage(std::span<const std::uint8_t> messageBytes) {
    // Only Disconnected refuses a send; in other states the bytes go to the client, and true means
    // handed over, not delivered.
    if (ConnectionState() == net::ConnectionState::Disconnected) return false;
    _webSocketClient.SendMessageToServer(messageBytes.data(), messageBytes.size());
    return true;
}

bool WebSocketClientConnection::Disconnect() {
    _webSocketClient.DisconnectFromServer();
    return true;
}

void WebSocketClientConnection::Dispose() {
    if (disposedValue_.exchange(true)) return;
    Listener()->Clear();
    // The handlers go before the client is told to disconnect, so the close that follows is not
    // reported as a lost connection.
    subscriptions_->Unsubscribe();
    // The WebSocket this connection opened (even one closed by the server) is forgotten with it, or
    // it would keep every later attempt from opening a new one.
    if (connectCalled_.load()) _webSocketClient.DisconnectFromServer();
    // Set by hand because the close event no longer reaches OnDisconnected.
    subscriptions_->state.store(net::ConnectionState::Disconnected);
}

}  // namespace net
