/*
 * Connects on a background thread, turns network-thread callbacks into queued events and delivers
 * them when DispatchEvents is called. An attempt makes a connection, installs it as connection_,
 * calls Connect and waits until HandleCommand sees the client ID and moves state_ from Connecting
 * to Connected. connectionMutex_ guards connection_ and the attempt flags, queueMutex_ the
 * incoming events, and attemptThreadMutex_ the thread handle. Exchanges on state_ that expect a
 * certain value keep a late loss or failure from overwriting a newer state.
 */
#include "game/net/connection/MessageClient.h"

#include <exception>
#include <utility>

#include "core/net/wire/ConnectionSetup.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/net/connection/BichannelClientConnection.h"
#include "game/net/connection/BufferPool.h"
#include "game/net/connection/HostResolver.h"

namespace net {

MessageClient::MessageClient(MessageClientOptions options) : options_(std::move(options)) {}

MessageClient::~MessageClient() {
    std::shared_ptr<ClientConnection> connection;
    {
        std::lock_guard lock(connectionMutex_);
        // Set under the lock, so a running attempt has either installed its connection already,
        // where the next line finds it, or will see the flag and dispose the new connection
        // itself.
        shuttingDown_ = true;
        connection = connection_;
    }
    attemptChanged_.notify_all();
    if (connection != nullptr) connection->Dispose();
    std::thread attempt;
    {
        std::lock_guard lock(attemptThreadMutex_);
        // Moved out so that the join runs without the mutex. Joining this thread covers earlier
        // attempts too, as each joins the one before it.
        attempt = std::move(attemptThread_);
    }
    if (attempt.joinable()) attempt.join();
    {
        std::lock_guard lock(connectionMutex_);
        connection = connection_;
    }
    // Outside the lock: a notification under way holds the connection's listener lock and may be
    // waiting for ours.
    if (connection != nullptr) connection->Dispose();
}

void MessageClient::ConnectInBackground(std::string host, std::uint16_t port, bool noDelay,
                                        ConnectCallback callback) {
    StartAttempt(
        [this, host = std::move(host), port, noDelay]() -> ConnectionOrError {
            // Resolved inside the factory, so a slow lookup holds up the attempt thread and not
            // the caller.
            const std::optional<std::string> address = ResolveFirstAddress(host);
            if (!address) return {nullptr, {SocketError::HostNotFound, "Host not found: " + host}};
            return {std::make_shared<BichannelClientConnection>(
                        *address, port, noDelay, options_.connection,
                        options_.network != nullptr ? options_.network : NetworkService::Shared()),
                    {}};
        },
        std::move(callback));
}

void MessageClient::ConnectInBackground(std::shared_ptr<ClientConnection> connection,
                                        ConnectCallback callback) {
    StartAttempt(
        [connection = std::move(connection)]() -> ConnectionOrError {
            return {connection, {}};
        },
        std::move(callback));
}

void MessageClient::ConnectInBackgroundWith(ConnectionMaker maker, ConnectCallback callback) {
    StartAttempt(
        [maker = std::move(maker)]() -> ConnectionOrError {
            MadeConnection made = maker();
            if (made.connection != nullptr) return {std::move(made.connection), {}};
            if (made.error) return {nullptr, *made.error};
            // With neither a connection nor an error, the flag makes RunAttempt call back without
            // an error and leave the current connection in place.
            return {nullptr, {}, true};
        },
        std::move(callback));
}

void MessageClient::StartAttempt(ConnectionFactory factory, ConnectCallback callback) {
    // The old handle moves into the new thread's captures before the assignment, because assigning
    // over a joinable std::thread terminates the process. The lock keeps two callers from chaining
    // onto the same predecessor.
    std::lock_guard lock(attemptThreadMutex_);
    // Each attempt waits for the one before it, so attempts never overlap.
    attemptThread_ = std::thread([this, factory = std::move(factory), callback = std::move(callback),
                                  previous = std::move(attemptThread_)]() mutable {
        if (previous.joinable()) previous.join();
        RunAttempt(factory, callback);
    });
}

void MessageClient::RunAttempt(const ConnectionFactory& factory, const ConnectCallback& callback) {
    ConnectionOrError made = factory();
    if (made.connection == nullptr && made.reported) {
        if (callback) callback(std::nullopt);
        return;
    }
    std::shared_ptr<ClientConnection> previous;
    bool shuttingDown = false;
    {
        std::lock_guard lock(connectionMutex_);
        shuttingDown = shuttingDown_;
        // A factory that failed with an error installs its null here, so even a failed host lookup
        // drops the previous connection.
        if (!shuttingDown) previous = std::exchange(connection_, made.connection);
    }
    if (shuttingDown) {
        if (made.connection != nullptr) made.connection->Dispose();
        return;
    }
    // Disposed before the attempt's flags are reset, so nothing of the old connection reaches them.
    if (previous != nullptr) previous->Dispose();
    {
        std::lock_guard lock(connectionMutex_);
        // Reset before Connect, because the client ID may arrive on a network thread while Connect
        // is still running, and a later reset would lose it.
        identified_ = false;
        attemptEnded_ = false;
        state_.store(net::ConnectionState::Connecting);
    }
    if (made.connection == nullptr) {
        state_.store(net::ConnectionState::Disconnected);
        Complete(callback, made.error);
        return;
    }

    std::shared_ptr<ClientConnection> connection = made.connection;
    connection->SetListener(this);
    if (std::optional<ConnectionError> error = connection->Connect()) {
        // A local Disconnect during Connect may already have changed the state; expecting
        // Connecting leaves that result alone.
        auto expected = net::ConnectionState::Connecting;
        state_.compare_exchange_strong(expected, net::ConnectionState::Disconnected);
        Complete(callback, error);
        return;
    }

    bool identified = false;
    bool ended = false;
    {
        // The predicate is tested before sleeping, so a client ID that came during Connect ends
        // the wait at once.
        std::unique_lock lock(connectionMutex_);
        attemptChanged_.wait_for(lock, options_.identificationTimeout,
                                 [this] { return identified_ || attemptEnded_ || shuttingDown_; });
        identified = identified_;
        ended = attemptEnded_ || shuttingDown_;
    }
    if (!identified) {
        if (ended) {
            engine::Log::Warning("MessageClient: the connection ended before the client ID arrived");
        } else {
            engine::Log::Warning(
                engine::Format("MessageClient: no client ID from the server within {0} ms; disconnecting",
                               options_.identificationTimeout.count()));
        }
        connection->Disconnect();
        auto expected = net::ConnectionState::Connecting;
        state_.compare_exchange_strong(expected, net::ConnectionState::Disconnected);
    }
    // An empty error here says that Connect succeeded; it is also passed when no client ID came.
    Complete(callback, std::nullopt);
}

// Runs the callback on the attempt thread, so a slow callback also delays the next attempt.
void MessageClient::Complete(const ConnectCallback& callback, const std::optional<ConnectionError>& error) {
    if (error) {
        engine::Log::Warning(engine::Format("MessageClient: connect failed: {0} ({1})", error->message,
                                            SocketErrorCode(error->error)));
    }
    if (callback) callback(error);
}

bool MessageClient::SendMessage(const wire::Message& message, SendMode mode) {
    // Connecting is let through, so a message sent before the client ID arrives still goes to the
    // connection, whose result is returned.
    if (state_.load() == net::ConnectionState::Disconnected) return false;
    std::shared_ptr<ClientConnection> connection;
    {
        std::lock_guard lock(connectionMutex_);
        // The shared copy keeps the connection object alive if an attempt replaces it meanwhile,
        // and lets the send run without the lock.
        connection = connection_;
    }
    if (connection == nullptr) return false;
    // Recorded before the send, so a fast acknowledgement cannot arrive ahead of its own record.
    if (message.IsPing()) pings_.RecordSent(message.PingCode(), PingBacklog::Clock::now());

    // Size 0 gives an empty buffer that may still have pooled capacity, which can spare
    // serialising an allocation.
    std::vector<std::uint8_t> bytes = BufferPool::Shared().Acquire(0);
    message.SerializeTo(bytes);
    const bool sent = mode == SendMode::Unreliable ? connection->SendMessageUnreliable(bytes)
                                                   : connection->SendMessageReliable(bytes);
    BufferPool::Shared().Release(std::move(bytes));
    return sent;
}

bool MessageClient::Disconnect() {
    std::shared_ptr<ClientConnection> connection;
    net::ConnectionState previous = net::ConnectionState::Disconnected;
    {
        std::lock_guard lock(connectionMutex_);
        // OnDisconnected changes the state under the same lock, so when a loss and a local
        // Disconnect race, only one of them finds Connected and queues the event.
        previous = state_.load();
        if (previous == net::ConnectionState::Disconnected) return false;
        state_.store(net::ConnectionState::Disconnecting);
        attemptEnded_ = true;  // ends a wait for the client ID
        connection = connection_;
    }
    attemptChanged_.notify_all();
    // Called without connectionMutex_, because a notification under way may hold the listener lock
    // while waiting for that mutex.
    if (connection != nullptr) connection->Disconnect();
    state_.store(net::ConnectionState::Disconnected);
    // Ending an attempt that was still Connecting queues no event, since the game was never told
    // of a connection.
    if (previous == net::ConnectionState::Connected) QueueDisconnected(true, SocketError::Success);
    return true;
}

void MessageClient::OnMessageReceived(std::span<const std::uint8_t> messageBytes, SendMode mode) {
    std::optional<wire::Message> message = wire::Message::Parse(messageBytes);
    if (!message) {
        engine::Log::Warning(
            engine::Format("MessageClient: dropped {0} received bytes, too short for a message header",
                           messageBytes.size()));
        return;
    }
    if (message->IsCommand()) {
        HandleCommand(*message);
        return;
    }
    // Timed on arrival rather than at dispatch, so the wait in the queue does not count as ping
    // time. The acknowledgement is still queued like other messages.
    if (message->IsPingAcknowledgement())
        pings_.RecordAcknowledged(message->PingCode(), PingBacklog::Clock::now());

    std::lock_guard lock(queueMutex_);
    PendingEvent& event = incoming_.emplace_back();
    event.isMessage = true;
    event.message = std::move(*message);
    event.mode = mode;
}

void MessageClient::HandleCommand(const wire::Message& message) {
    // Command messages steer the connection and never reach the game; only the identification (tag 0,
    // the client's ID on this server) is known.
    if (message.Tag() != wire::kClientIdCommandTag) return;
    const std::optional<std::uint16_t> id = wire::ReadClientIdCommand(message);
    if (!id) {
        engine::Log::Warning("MessageClient: identification message without a client ID, ignored");
        return;
    }
    {
        std::lock_guard lock(connectionMutex_);
        // The identification completes the connect: from here on a lost connection is reported.
        auto expected = net::ConnectionState::Connecting;
        // A failed exchange writes the actual state into expected. Connected is accepted, so a
        // repeated identification updates the ID; in another state, such as Disconnecting, a late
        // one is ignored.
        if (!state_.compare_exchange_strong(expected, net::ConnectionState::Connected) &&
            expected != net::ConnectionState::Connected) {
            return;
        }
        clientId_.store(*id);
        // Set under the waiter's mutex, so RunAttempt cannot test the flag and then sleep through
        // the notification.
        identified_ = true;
    }
    attemptChanged_.notify_all();
}

void MessageClient::OnDisconnected(SocketError error) {
    bool report = false;
    {
        std::lock_guard lock(connectionMutex_);
        auto expected = net::ConnectionState::Connected;
        // From Connected the loss is reported. From Connecting the state stays and RunAttempt
        // settles it after waking. From Disconnecting or Disconnected nothing is queued, as the
        // end is already being handled.
        report = state_.compare_exchange_strong(expected, net::ConnectionState::Disconnected);
        // Lost while connecting: the attempt ends now rather than at the identification timeout.
        if (!report && expected == net::ConnectionState::Connecting) attemptEnded_ = true;
    }
    attemptChanged_.notify_all();
    if (!report) return;
    engine::Log::Info(engine::Format("MessageClient: connection lost ({0}, {1})", SocketErrorCode(error),
                                     SocketErrorText(error)));
    QueueDisconnected(false, error);
}

// Shares the queue with messages, so the game handles messages queued before the disconnect first.
void MessageClient::QueueDisconnected(bool local, SocketError error) {
    std::lock_guard lock(queueMutex_);
    PendingEvent& event = incoming_.emplace_back();
    event.isMessage = false;
    event.localDisconnect = local;
    event.error = error;
}

std::size_t MessageClient::PendingEventCount() {
    std::lock_guard lock(queueMutex_);
    return incoming_.size();
}

// Works on dispatching_ without a lock, so calls belong on one thread.
void MessageClient::DispatchEvents() {
    if (dispatchRunning_) return;  // a handler called back in; the outer call goes on
    dispatchRunning_ = true;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping lets handlers run without queueMutex_ while network threads keep adding. If
        // three events are queued and a handler causes a fourth, this call delivers three and the
        // next call the fourth.
        dispatching_.swap(incoming_);
    }
    for (PendingEvent& event : dispatching_) {
        // Caught for each event, so one handler's std::exception neither skips the remaining
        // events nor leaves dispatchRunning_ set.
        try {
            if (event.isMessage) {
                MessageReceived.Invoke(event.message.Tag(), event.message, event.mode);
            } else {
                Disconnected.Invoke(event.localDisconnect, event.error, event.exception);
            }
        } catch (const std::exception& error) {
            engine::Log::Error(engine::Format("MessageClient: an event handler failed: {0}", error.what()));
        }
    }
    // Must be empty before the next swap, which hands this container to incoming_; leftovers would
    // be delivered again.
    dispatching_.clear();
    dispatchRunning_ = false;
}

}  // namespace net
