/*
 * Connects a TCP socket, checks the server's greeting, then cuts the received stream into messages
 * for the listener and sends length-prefixed frames from a queue. ConnectAndReadGreeting blocks
 * its caller while handlers on the strand do the work; StartReceiving then opens both directions.
 * The atomic state_ settles races between threads, such as a local disconnect against a lost
 * connection. The socket, the queue and the plain flags are used on the strand, and each handler
 * holds a shared_ptr to the channel, so it outlives its pending work.
 */
#include "game/net/connection/StreamChannel.h"

#include <algorithm>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/net/connection/AsioSupport.h"
#include "game/net/connection/BufferPool.h"

namespace net {

namespace asio = boost::asio;
using boost::system::error_code;

StreamChannel::StreamChannel(asio::io_context& context, asio::ip::tcp::endpoint remote, bool noDelay,
                             std::chrono::milliseconds greetingTimeout,
                             std::shared_ptr<ListenerSlot> listener, std::string logName)
    : strand_(asio::make_strand(context)),
      socket_(strand_),
      greetingTimer_(strand_),
      remote_(std::move(remote)),
      greetingTimeout_(greetingTimeout),
      listener_(std::move(listener)),
      logName_(std::move(logName)),
      noDelay_(noDelay) {}

void StreamChannel::SetNoDelay(bool noDelay) {
    noDelay_.store(noDelay);
    // The handler reads noDelay_ afresh, so after several quick calls the last stored value holds.
    // If the socket is not open yet, BeginConnect applies the value once connected.
    asio::post(strand_, [self = shared_from_this()] {
        if (!self->socket_.is_open()) return;
        error_code ignored;
        self->socket_.set_option(asio::ip::tcp::no_delay(self->noDelay_.load()), ignored);
    });
}

// Must not be called on a thread that runs the io_context: with a single network thread, the
// handlers that fulfil the promise could never run. The greeting timeout starts only after the TCP
// connect; a Disconnect ends the wait earlier by closing the socket.
StreamChannel::ConnectResult StreamChannel::ConnectAndReadGreeting() {
    state_.store(ConnectionState::Connecting);
    auto promise = std::make_shared<std::promise<ConnectResult>>();
    std::future<ConnectResult> future = promise->get_future();
    asio::post(strand_, [self = shared_from_this(), promise] { self->BeginConnect(promise); });

    ConnectResult result;
    try {
        result = future.get();
    } catch (const std::future_error&) {
        // The io_context went away with the handlers unrun.
        result.error = SocketError::OperationAborted;
    }
    if (!result.Succeeded()) {
        ConnectionState expected = ConnectionState::Connecting;
        state_.compare_exchange_strong(expected, ConnectionState::Disconnected);
    }
    return result;
}

void StreamChannel::BeginConnect(const std::shared_ptr<std::promise<ConnectResult>>& promise) {
    // A Disconnect got to the strand first; connecting now would open again the socket it has
    // closed.
    if (closed_) {
        promise->set_value({SocketError::OperationAborted});
        return;
    }
    socket_.async_connect(remote_, [self = shared_from_this(), promise](const error_code& error) {
        if (error) {
            promise->set_value({ToSocketError(error)});
            return;
        }
        error_code ignored;
        self->socket_.set_option(asio::ip::tcp::no_delay(self->noDelay_.load()), ignored);
        // Written before the promise is fulfilled, so the thread waiting on the future can read it
        // afterwards without a lock.
        self->localEndPoint_ = self->socket_.local_endpoint(ignored);
        self->ReadGreeting(promise);
    });
}

void StreamChannel::ReadGreeting(const std::shared_ptr<std::promise<ConnectResult>>& promise) {
    greetingTimedOut_ = false;
    greetingPending_ = true;
    greetingTimer_.expires_after(greetingTimeout_);
    greetingTimer_.async_wait([self = shared_from_this()](const error_code& error) {
        // A timer that expired just as the greeting came must not cancel the receive loop's reads.
        if (error || !self->greetingPending_) return;
        self->greetingTimedOut_ = true;
        error_code ignored;
        self->socket_.cancel(ignored);
    });
    // One receive of at most the greeting's size: whatever the server sends next stays in the socket
    // for the receive loop.
    socket_.async_read_some(asio::buffer(greeting_), [self = shared_from_this(), promise](
                                                         const error_code& error, std::size_t count) {
        self->greetingPending_ = false;
        self->greetingTimer_.cancel();
        ConnectResult result;
        // Both the timer and a Disconnect end the read with operation_aborted; the flag tells them
        // apart, and only the timeout counts as a bad greeting.
        const bool timedOut = self->greetingTimedOut_ && error == asio::error::operation_aborted;
        if (error && !timedOut && error != asio::error::eof) {
            // A bad greeting leaves error at Success, so callers have to test Succeeded() and not
            // the error alone.
            result.error = ToSocketError(error);
        } else if (error || count != kGreetingSize || self->greeting_[0] != 0) {
            result.badGreeting = true;
            error_code ignored;
            self->socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        } else {
            result.greeting = self->greeting_;
        }
        promise->set_value(result);
    });
}

bool StreamChannel::StartReceiving() {
    // Moves on only from Connecting, so a Disconnect made after the greeting is not overwritten
    // and no receive starts.
    ConnectionState expected = ConnectionState::Connecting;
    if (!state_.compare_exchange_strong(expected, ConnectionState::Connected)) return false;
    asio::post(strand_, [self = shared_from_this()] {
        self->streamReady_ = true;
        // Sends made while connecting waited for the connection.
        if (!self->writeQueue_.empty() && !self->writing_) self->WriteNext();
        self->ReadNext();
    });
    return true;
}

void StreamChannel::ReadNext() {
    if (closed_) return;
    socket_.async_read_some(asio::buffer(receiveBuffer_),
                            [self = shared_from_this()](const error_code& error, std::size_t count) {
                                self->OnRead(error, count);
                            });
}

void StreamChannel::OnRead(const error_code& error, std::size_t count) {
    if (error) {
        // A plain close by the server (end of stream) is reported as success.
        Lose(ToSocketError(error));
        return;
    }
    decoder_.Feed(std::span<const std::uint8_t>(receiveBuffer_.data(), count));
    std::span<const std::uint8_t> body;
    while (decoder_.Next(body)) {
        // Checked before each message, as a Disconnect may come between two of them, even from the
        // listener itself. The rest of the chunk is then dropped.
        if (state_.load() != ConnectionState::Connected) return;
        listener_->NotifyMessage(body, SendMode::Reliable);
    }
    // Messages completed before the bad length have already been delivered.
    if (decoder_.HasError()) {
        engine::Log::Error(
            engine::Format("{0}: the server announced a message length out of range; the stream "
                           "cannot be trusted and the connection is dropped",
                           logName_));
        Lose(SocketError::MessageSize);
        return;
    }
    // The next read starts only now because it reuses receiveBuffer_.
    ReadNext();
}

// True means handed to the strand, not written. The bytes are copied before the return, so the
// caller may reuse its buffer at once.
bool StreamChannel::Send(std::span<const std::uint8_t> messageBytes) {
    if (state_.load() == ConnectionState::Disconnected) return false;
    OutgoingFrame frame;
    const auto size = static_cast<std::uint32_t>(messageBytes.size());
    // The length of the body alone, highest byte first: 300 bytes give 0, 0, 1, 44.
    frame.prefix = {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                    static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
    frame.body = BufferPool::Shared().Acquire(messageBytes.size());
    std::copy(messageBytes.begin(), messageBytes.end(), frame.body.begin());
    asio::post(strand_, [self = shared_from_this(), frame = std::move(frame)]() mutable {
        self->Enqueue(std::move(frame));
    });
    return true;
}

void StreamChannel::Enqueue(OutgoingFrame frame) {
    if (closed_ || !socket_.is_open()) {
        BufferPool::Shared().Release(std::move(frame.body));
        return;
    }
    writeQueue_.push_back(std::move(frame));
    // Otherwise the frame waits in the queue until StartReceiving's handler or OnWritten gets to
    // it.
    if (streamReady_ && !writing_) WriteNext();
}

void StreamChannel::WriteNext() {
    writing_ = true;
    // The write refers to the frame's memory, so the frame stays at the front until OnWritten.
    // Adding to the back of a deque leaves references to its elements valid.
    OutgoingFrame& frame = writeQueue_.front();
    // Prefix and body leave as one gathered write; the queue keeps sends from interleaving.
    const std::array<asio::const_buffer, 2> buffers{asio::buffer(frame.prefix), asio::buffer(frame.body)};
    asio::async_write(socket_, buffers, [self = shared_from_this()](const error_code& error, std::size_t) {
        self->OnWritten(error);
    });
}

void StreamChannel::OnWritten(const error_code& error) {
    BufferPool::Shared().Release(std::move(writeQueue_.front().body));
    writeQueue_.pop_front();
    // A failed write may have stopped in the middle of a frame, so nothing can follow it on this
    // stream; the remaining buffers go back to the pool.
    if (error) {
        for (OutgoingFrame& frame : writeQueue_) BufferPool::Shared().Release(std::move(frame.body));
        writeQueue_.clear();
        writing_ = false;
        Lose(ToSocketError(error));
        return;
    }
    if (writeQueue_.empty()) {
        writing_ = false;
    } else {
        WriteNext();
    }
}

// A read and a write can both fail over the same loss, but only the call that moves state_ from
// Connected notifies. After a local Disconnect the exchange fails and the listener hears nothing.
void StreamChannel::Lose(SocketError error) {
    ConnectionState expected = ConnectionState::Connected;
    const bool wasConnected = state_.compare_exchange_strong(expected, ConnectionState::Disconnected);
    CloseSocket();
    if (!wasConnected) return;
    // Read without a lock, so the handler has to be set before StartReceiving.
    if (lostHandler_) lostHandler_();
    listener_->NotifyDisconnected(error);
}

// The state changes at once, which makes further sends fail, while the socket is closed later on
// the strand. Frames still queued may go unsent.
bool StreamChannel::Disconnect() {
    const bool wasOpen = state_.exchange(ConnectionState::Disconnected) != ConnectionState::Disconnected;
    asio::post(strand_, [self = shared_from_this()] { self->CloseSocket(); });
    return wasOpen;
}

void StreamChannel::CloseSocket() {
    closed_ = true;
    greetingTimer_.cancel();
    if (!socket_.is_open()) return;
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    // Closing completes the pending operations with an error, and their handlers then release
    // their hold on the channel.
    socket_.close(ignored);
}

}  // namespace net
