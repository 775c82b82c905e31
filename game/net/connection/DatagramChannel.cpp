/*
 * Runs a connected UDP socket whose work is posted to one strand, so closed_,
 * acknowledgementPending_ and the receive buffer need no lock. Acknowledge comes first and blocks
 * its caller until the strand fulfils a promise; success sets open_, without which Send refuses.
 * StartReceiving then keeps one receive outstanding and hands each datagram to the listener slot.
 * Closing is final, since closed_ is not reset.
 */
#include "game/net/connection/DatagramChannel.h"

#include <algorithm>
#include <boost/asio/post.hpp>

#include "core/net/wire/Framing.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/net/connection/BufferPool.h"

namespace net {

namespace asio = boost::asio;
using boost::system::error_code;

DatagramChannel::DatagramChannel(asio::io_context& context, asio::ip::udp::endpoint remote,
                                 std::shared_ptr<ListenerSlot> listener, std::string logName)
    : strand_(asio::make_strand(context)),
      socket_(strand_),
      timer_(strand_),
      resendTimer_(strand_),
      remote_(std::move(remote)),
      listener_(std::move(listener)),
      logName_(std::move(logName)),
      receiveBuffer_(wire::kDatagramBufferSize) {}

// Waits for work done on the strand, so a call from a strand handler would deadlock.
bool DatagramChannel::Acknowledge(const asio::ip::address& localAddress,
                                  std::span<const std::uint8_t> greeting, std::chrono::milliseconds timeout) {
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> future = promise->get_future();
    // The greeting is copied because a resend still in flight can outlive this call and the
    // caller's span.
    asio::post(strand_, [self = shared_from_this(), localAddress,
                         bytes = std::vector<std::uint8_t>(greeting.begin(), greeting.end()), timeout,
                         promise]() mutable {
        self->BeginAcknowledge(localAddress, std::move(bytes), timeout, promise);
    });
    bool acknowledged = false;
    try {
        // If the handlers are destroyed unrun, the promise goes with them and get() throws
        // broken_promise, which counts as not acknowledged.
        acknowledged = future.get();
    } catch (const std::future_error&) {
        acknowledged = false;
    }
    if (acknowledged) open_.store(true);
    return acknowledged;
}

void DatagramChannel::BeginAcknowledge(const asio::ip::address& localAddress,
                                       std::vector<std::uint8_t> greeting, std::chrono::milliseconds timeout,
                                       const std::shared_ptr<std::promise<bool>>& promise) {
    error_code error;
    if (!closed_) socket_.open(remote_.protocol(), error);
    if (!closed_ && !error) socket_.bind(asio::ip::udp::endpoint(localAddress, 0), error);
    // Connecting a UDP socket sends nothing; it fixes the peer, so async_send needs no address and
    // datagrams from other senders are not received.
    if (!closed_ && !error) socket_.connect(remote_, error);
    if (closed_ || error) {
        if (error)
            engine::Log::Warning(
                engine::Format("{0}: datagram socket set-up failed: {1}", logName_, error.message()));
        promise->set_value(false);
        return;
    }
    // Set before the first send, because SendGreeting returns at once while this is false.
    acknowledgementPending_ = true;
    SendGreeting(std::make_shared<std::vector<std::uint8_t>>(std::move(greeting)));
    timer_.expires_after(timeout);
    timer_.async_wait([self = shared_from_this()](const error_code& timerError) {
        // A timer that expired just as the acknowledgement came must not cancel later receives.
        if (timerError || !self->acknowledgementPending_) return;
        error_code ignored;
        // Cancelling completes the pending receive with an error, so the receive handler stays the
        // one place that settles the promise after set-up.
        self->socket_.cancel(ignored);
    });
    socket_.async_receive(
        asio::buffer(receiveBuffer_),
        [self = shared_from_this(), promise](const error_code& receiveError, std::size_t count) {
            self->acknowledgementPending_ = false;
            self->timer_.cancel();
            self->resendTimer_.cancel();
            // One zero byte gives true; a single 1, two zero bytes, or a failed or cancelled
            // receive gives false. The first datagram decides, as no second receive is started.
            promise->set_value(!receiveError && count == 1 && self->receiveBuffer_[0] == 0);
        });
}

void DatagramChannel::SendGreeting(const std::shared_ptr<std::vector<std::uint8_t>>& greeting) {
    if (closed_ || !acknowledgementPending_) return;
    // The handler captures the greeting only to keep its bytes alive during the send. Errors are
    // ignored because the next resend covers them: with a 5000 ms timeout and 500 ms steps, about
    // ten copies can go out.
    socket_.async_send(asio::buffer(*greeting), [greeting](const error_code&, std::size_t) {});
    resendTimer_.expires_after(kGreetingResendInterval);
    resendTimer_.async_wait([self = shared_from_this(), greeting](const error_code& error) {
        if (!error) self->SendGreeting(greeting);
    });
}

void DatagramChannel::StartReceiving() {
    asio::post(strand_, [self = shared_from_this()] { self->ReceiveNext(); });
}

void DatagramChannel::ReceiveNext() {
    if (closed_) return;
    socket_.async_receive(asio::buffer(receiveBuffer_), [self = shared_from_this()](const error_code& error,
                                                                                    std::size_t count) {
        // closed_ is tested too, since a receive may have completed successfully just before
        // CloseSocket ran, with its handler still queued.
        if (self->closed_ || error == asio::error::operation_aborted) return;
        if (error) {
            // A refused datagram (the server's port answered with an error) does not end the channel.
            engine::Log::Warning(
                engine::Format("{0}: datagram receive failed: {1}", self->logName_, error.message()));
            if (error != asio::error::connection_refused) return;
        } else {
            // The span points into receiveBuffer_, so the next receive may start only after the
            // listener has returned.
            self->listener_->NotifyMessage(std::span<const std::uint8_t>(self->receiveBuffer_.data(), count),
                                           SendMode::Unreliable);
        }
        self->ReceiveNext();
    });
}

// True means the datagram was queued, not that it was sent; later errors are only logged.
bool DatagramChannel::Send(std::span<const std::uint8_t> messageBytes) {
    if (!open_.load()) return false;
    std::vector<std::uint8_t> datagram = BufferPool::Shared().Acquire(messageBytes.size());
    std::copy(messageBytes.begin(), messageBytes.end(), datagram.begin());
    asio::post(strand_, [self = shared_from_this(), datagram = std::move(datagram)]() mutable {
        // Close may have run between the open_ test on the caller's thread and this handler.
        if (self->closed_) {
            BufferPool::Shared().Release(std::move(datagram));
            return;
        }
        // The vector's heap block stays put while the handler that owns it is moved around.
        const asio::const_buffer bytes = asio::buffer(datagram);
        self->socket_.async_send(
            bytes, [self, datagram = std::move(datagram)](const error_code& error, std::size_t) mutable {
                if (error) {
                    engine::Log::Warning(
                        engine::Format("{0}: datagram send failed: {1}", self->logName_, error.message()));
                }
                // Released only now, because the socket may read the bytes until the send
                // completes.
                BufferPool::Shared().Release(std::move(datagram));
            });
    });
    return true;
}

void DatagramChannel::Close() {
    // Cleared at once, so new sends are refused even before the posted close has run.
    open_.store(false);
    asio::post(strand_, [self = shared_from_this()] { self->CloseSocket(); });
}

void DatagramChannel::CloseSocket() {
    // Also makes a BeginAcknowledge still waiting on the strand fail instead of opening the
    // socket.
    closed_ = true;
    timer_.cancel();
    resendTimer_.cancel();
    if (!socket_.is_open()) return;
    error_code ignored;
    // Closing aborts a pending receive; during the acknowledgement exchange this settles the
    // promise with false and unblocks Acknowledge.
    socket_.close(ignored);
}

}  // namespace net
