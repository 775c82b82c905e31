#pragma once
// The message client: owns the connection to the game server, speaks its connection protocol (the
// client ID at connect, command messages, ping round trips) and hands received messages and lost
// connections to the game as events on the main thread.
//
// Network threads queue what arrives; the main thread calls DispatchEvents() once per frame, which
// raises the events in arrival order. Connect attempts run on a thread of their own, one after the
// other, and report to their callback on that thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/net/wire/Message.h"
#include "engine/base/Event.h"
#include "game/net/connection/ClientConnection.h"
#include "game/net/connection/ConnectionOptions.h"
#include "game/net/connection/NetworkService.h"
#include "game/net/connection/PingBacklog.h"

namespace net {

struct MessageClientOptions {
    // How long a connect waits for the identification command message after the transport is up.
    std::chrono::milliseconds identificationTimeout{10000};
    // Timeouts of the stream-plus-datagram connections the client creates itself.
    ConnectionOptions connection;
    // Where those connections run; empty for the process-wide network service.
    std::shared_ptr<NetworkService> network;
};

class MessageClient : private ConnectionListener {
public:
    // Called on the attempt's thread. Empty also when no client ID came in time: check the state.
    using ConnectCallback = std::function<void(const std::optional<ConnectionError>& error)>;

    explicit MessageClient(MessageClientOptions options = {});
    // Cancels a running attempt, disconnects and waits for the attempt thread.
    ~MessageClient() override;
    MessageClient(const MessageClient&) = delete;
    MessageClient& operator=(const MessageClient&) = delete;

    net::ConnectionState ConnectionState() const { return state_.load(); }
    std::uint16_t ClientID() const { return clientId_.load(); }

    // Connects over a new stream-plus-datagram connection to `host` (a host name or a numeric
    // address) and `port`.
    void ConnectInBackground(std::string host, std::uint16_t port, bool noDelay, ConnectCallback callback);
    // Connects with the given connection object, which the client owns from now on.
    void ConnectInBackground(std::shared_ptr<ClientConnection> connection, ConnectCallback callback);

    // What a connection maker gives: the connection to connect, or none with the error. None and no
    // error: the maker has reported its failure itself; the attempt ends at once, the current
    // connection untouched, and the callback gets no error.
    struct MadeConnection {
        std::shared_ptr<ClientConnection> connection;
        std::optional<ConnectionError> error;
    };
    using ConnectionMaker = std::function<MadeConnection()>;
    // Connects with the connection `maker` makes on the attempt's thread, so that a slow step
    // before it (a host-name look-up) holds up no frame. The destructor waits for a maker under way.
    void ConnectInBackgroundWith(ConnectionMaker maker, ConnectCallback callback);

    // Unreliable messages go as datagrams where the transport has them. False when not connected.
    bool SendMessage(const wire::Message& message, SendMode mode);
    // A local disconnect: the disconnected event follows with the local flag set. False when there
    // was nothing to disconnect.
    bool Disconnect();

    // Main thread: raises the queued events, in the order their causes arrived.
    void DispatchEvents();
    // Events waiting for the next DispatchEvents.
    std::size_t PendingEventCount();

    // tag, message, send mode
    engine::Event<std::uint16_t, const wire::Message&, SendMode> MessageReceived;
    // local disconnect, socket error, exception text (empty when there is none)
    engine::Event<bool, SocketError, const std::string&> Disconnected;

    // Seconds, from ping acknowledgements; 0 until the first.
    double LatestRoundTripTime() const { return pings_.LatestRoundTripTime(); }
    double AverageRoundTripTime() const { return pings_.AverageRoundTripTime(); }

    const MessageClientOptions& Options() const { return options_; }

private:
    struct ConnectionOrError {
        std::shared_ptr<ClientConnection> connection;
        ConnectionError error;
        // No connection, and the failure reported already: leave everything as it is.
        bool reported = false;
    };
    using ConnectionFactory = std::function<ConnectionOrError()>;

    struct PendingEvent {
        bool isMessage = true;
        wire::Message message;
        SendMode mode = SendMode::Reliable;
        bool localDisconnect = false;
        SocketError error = SocketError::Success;
        std::string exception;
    };

    void StartAttempt(ConnectionFactory factory, ConnectCallback callback);
    void RunAttempt(const ConnectionFactory& factory, const ConnectCallback& callback);
    static void Complete(const ConnectCallback& callback, const std::optional<ConnectionError>& error);

    void OnMessageReceived(std::span<const std::uint8_t> messageBytes, SendMode mode) override;
    void OnDisconnected(SocketError error) override;
    void HandleCommand(const wire::Message& message);
    void QueueDisconnected(bool local, SocketError error);

    const MessageClientOptions options_;
    std::atomic<net::ConnectionState> state_{net::ConnectionState::Disconnected};
    std::atomic<std::uint16_t> clientId_{0};
    PingBacklog pings_;

    // The current connection and the wait for the client ID.
    mutable std::mutex connectionMutex_;
    std::condition_variable attemptChanged_;
    std::shared_ptr<ClientConnection> connection_;
    bool identified_ = false;
    bool attemptEnded_ = false;  // the transport was lost or disconnected during the attempt
    bool shuttingDown_ = false;

    std::mutex attemptThreadMutex_;
    std::thread attemptThread_;

    // Filled on network threads, drained on the main thread; the two vectors swap so that neither
    // side allocates once their capacity is reached.
    std::mutex queueMutex_;
    std::vector<PendingEvent> incoming_;
    std::vector<PendingEvent> dispatching_;
    bool dispatchRunning_ = false;  // main thread only
};

}  // namespace net
