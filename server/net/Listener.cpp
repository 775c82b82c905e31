/*
 * Runs an accept loop on the acceptor's executor: a successful accept starts one connection and
 * then arms the next accept, so one accept at most is pending. The pending handler owns a shared
 * pointer to the listener, which keeps it alive until Close ends the loop.
 */
#include "server/net/Listener.h"

#include "server/net/ConnectionHub.h"
#include "server/net/DatagramChannel.h"
#include "server/net/Log.h"
#include "server/net/StreamConnection.h"
#include "server/net/WebSocketConnection.h"

namespace server {

Listener::Listener(asio::io_context& context, ConnectionHub& hub, asio::ip::tcp::acceptor acceptor,
                   TransportKind kind, std::shared_ptr<DatagramChannel> channel)
    : context_(context),
      hub_(hub),
      acceptor_(std::move(acceptor)),
      kind_(kind),
      channel_(std::move(channel)),
      retryTimer_(acceptor_.get_executor()) {}

void Listener::Start() {
    if (channel_) channel_->Start();
    asio::dispatch(acceptor_.get_executor(), [self = shared_from_this()] { self->Accept(); });
}

void Listener::Close() {
    asio::dispatch(acceptor_.get_executor(), [self = shared_from_this()] {
        boost::system::error_code ignored;
        self->acceptor_.close(ignored);
        // Ends a retry wait as well; otherwise its handler would keep the closed listener alive
        // until the timer expired.
        self->retryTimer_.cancel();
        if (self->channel_) self->channel_->Close();
    });
}

void Listener::Accept() {
    // Each connection gets a strand of its own on the shared pool.
    acceptor_.async_accept(
        asio::make_strand(context_),
        [self = shared_from_this()](const boost::system::error_code& error, asio::ip::tcp::socket socket) {
            // Close makes the pending accept complete with an error. Testing the acceptor first
            // ends the loop there instead of treating the closure as a failure to retry.
            if (!self->acceptor_.is_open()) return;
            if (error) {
                // Out of descriptors, for instance: wait a little instead of spinning.
                Log::Warning("accept failed: " + error.message());
                self->retryTimer_.expires_after(std::chrono::milliseconds(100));
                self->retryTimer_.async_wait([self](const boost::system::error_code& timerError) {
                    // A timer that had already expired when Close cancelled it still reports no
                    // error, so the acceptor is tested too.
                    if (!timerError && self->acceptor_.is_open()) self->Accept();
                });
                return;
            }
            std::shared_ptr<Connection> connection;
            if (self->kind_ == TransportKind::WebSocket) {
                connection = std::make_shared<WebSocketConnection>(self->hub_, std::move(socket));
            } else {
                connection =
                    std::make_shared<StreamConnection>(self->hub_, std::move(socket), self->channel_);
            }
            connection->Start();
            self->Accept();
        });
}

}  // namespace server
