/*
 * Runs one WebSocket from TCP connect to close, with its work posted to a strand so that the plain
 * members need no lock. Open blocks its caller while connect and handshake complete there, then
 * the read loop re-arms itself after each message. Send queues frames that WriteNext writes one at
 * a time. Failures and closes lead to End, mostly through the read loop, and End raises
 * Disconnected once.
 */
#include "game/net/connection/WebSocketSession.h"

#include <boost/asio/post.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>
#include <future>

#include "core/net/wire/Framing.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/net/connection/BufferPool.h"

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using boost::system::error_code;

namespace {
constexpr std::chrono::seconds kTcpConnectTimeout{30};
}

// The newest subscription id is taken here, so handlers must be subscribed before construction. If
// a connection's four handlers got ids 9 to 12, this session stores 12 and the next connection's
// 13 to 16 are left out.
WebSocketSession::WebSocketSession(asio::io_context& context, IWebSocketClient& events)
    : strand_(asio::make_strand(context)),
      ws_(strand_),
      events_(events),
      subscribersUpTo_(LastSubscriptionId()) {
    // The same bound as on the stream: no message of the protocol comes near it.
    ws_.read_message_max(wire::kDefaultMaxStreamBodyLength - 1);
    ws_.binary(true);
}

// Must not be called from a handler on this strand: future.get() would wait for work that cannot
// start until that handler returns.
void WebSocketSession::Open(const asio::ip::tcp::endpoint& endpoint, const std::string& host) {
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> future = promise->get_future();
    asio::post(strand_, [self = shared_from_this(), endpoint, host, promise] {
        // Close may have been posted before this handler ran; the attempt then ends without
        // touching the network.
        if (self->closing_) {
            self->End(asio::error::operation_aborted);
            promise->set_value();
            return;
        }
        beast::get_lowest_layer(self->ws_).expires_after(kTcpConnectTimeout);
        beast::get_lowest_layer(self->ws_).async_connect(
            endpoint, [self, host, promise](const error_code& error) {
                if (error) {
                    self->End(error);
                    promise->set_value();
                    return;
                }
                // The connect deadline is lifted so that it cannot cut off the open WebSocket; the
                // WebSocket stream's own timeouts take over.
                beast::get_lowest_layer(self->ws_).expires_never();
                self->ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
                self->ws_.async_handshake(host, "/", [self, promise](const error_code& handshakeError) {
                    if (handshakeError) {
                        self->End(handshakeError);
                    } else if (self->closing_) {
                        self->ws_.async_close(websocket::close_code::normal, [](const error_code&) {});
                        // Reading goes on even though Connected is not raised, because the read's
                        // error is what leads to End and Disconnected.
                        self->ReadNext();
                    } else {
                        self->events_.Connected.InvokeUpTo(self->subscribersUpTo_);
                        self->ReadNext();
                    }
                    // Set after the Connected handlers have run, so they are done when Open
                    // returns.
                    promise->set_value();
                });
            });
    });
    try {
        future.get();
    } catch (const std::future_error&) {
        // The io_context went away with the handlers unrun.
    }
}

void WebSocketSession::ReadNext() {
    ws_.async_read(readBuffer_, [self = shared_from_this()](const error_code& error, std::size_t) {
        if (error) {
            self->End(error);
            return;
        }
        if (self->ws_.got_binary()) {
            // The span points into readBuffer_, so handlers must copy what they want to keep; the
            // bytes are consumed right after they return.
            const auto data = self->readBuffer_.data();
            self->events_.ReceivedByteArrayMessage.InvokeUpTo(
                self->subscribersUpTo_,
                std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()));
        }
        // Text frames are dropped.
        self->readBuffer_.consume(self->readBuffer_.size());
        self->ReadNext();
    });
}

void WebSocketSession::Send(const std::uint8_t* bytes, std::size_t size) {
    // The bytes are copied before posting, so the caller may reuse its memory as soon as Send
    // returns.
    std::vector<std::uint8_t> frame = BufferPool::Shared().Acquire(size);
    if (size > 0) std::copy(bytes, bytes + size, frame.begin());
    asio::post(strand_, [self = shared_from_this(), frame = std::move(frame)]() mutable {
        if (self->closing_ || !self->ws_.is_open()) {
            BufferPool::Shared().Release(std::move(frame));
            return;
        }
        self->writeQueue_.push_back(std::move(frame));
        // Only one write may be under way on the stream. If B and C are sent while A is being
        // written, they just queue, and A's completion starts B.
        if (!self->writing_) self->WriteNext();
    });
}

void WebSocketSession::WriteNext() {
    writing_ = true;
    // The front frame stays in the deque until the write completes, since the operation refers to
    // its memory; push_back on a deque does not move existing elements.
    ws_.async_write(asio::buffer(writeQueue_.front()),
                    [self = shared_from_this()](const error_code& error, std::size_t) {
                        BufferPool::Shared().Release(std::move(self->writeQueue_.front()));
                        self->writeQueue_.pop_front();
                        if (error) {
                            // The read loop sees the broken connection and ends the session.
                            for (auto& frame : self->writeQueue_)
                                BufferPool::Shared().Release(std::move(frame));
                            self->writeQueue_.clear();
                            self->writing_ = false;
                            return;
                        }
                        // Once closing_ is set no further frame is started, even when some are
                        // still queued.
                        if (self->writeQueue_.empty() || self->closing_) {
                            self->writing_ = false;
                        } else {
                            self->WriteNext();
                        }
                    });
}

void WebSocketSession::Close() {
    asio::post(strand_, [self = shared_from_this()] {
        // Repeated calls stop here, so one session starts a single close from this method.
        if (self->closing_) return;
        self->closing_ = true;
        if (self->ws_.is_open()) {
            self->ws_.async_close(websocket::close_code::normal, [](const error_code&) {});
        } else {
            error_code ignored;
            // Closing the socket aborts a pending connect or handshake, whose handler then calls
            // End.
            beast::get_lowest_layer(self->ws_).socket().close(ignored);
        }
    });
}

void WebSocketSession::End(const error_code& error) {
    if (ended_.exchange(true)) return;
    // A finished close handshake, or an abort after our own Close, raises Disconnected alone. A
    // refused connect, by contrast, is logged and raises ReceivedError first.
    const bool orderly =
        error == websocket::error::closed || (closing_ && error == asio::error::operation_aborted);
    if (!orderly) {
        engine::Log::Warning("SharedWebSocketClient: WebSocket failed: " + error.message());
        events_.ReceivedError.InvokeUpTo(subscribersUpTo_, error.message());
    }
    error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    events_.Disconnected.InvokeUpTo(subscribersUpTo_);
}

}  // namespace net
