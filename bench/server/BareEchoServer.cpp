/*
 * Accepts loopback TCP connections on a port the system picks and writes back the bytes each one
 * sends. Each socket runs on its own strand, so its handlers never overlap and its two buffers
 * need no lock, however many threads run the context. Reading goes on while a write is in flight.
 */
#include "bench/server/BareEchoServer.h"

#include <array>

namespace bench {
namespace asio = server::asio;
using asio::ip::tcp;

namespace {

// Waits for data like the server's stream connections do, then reads into a per-thread buffer, so
// the two differ only in what the server does with the bytes.
class EchoConnection : public std::enable_shared_from_this<EchoConnection> {
public:
    explicit EchoConnection(tcp::socket socket) : socket_(std::move(socket)) {}
    void Start() {
        boost::system::error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        socket_.non_blocking(true, ignored);
        Wait();
    }

private:
    void Wait() {
        // The handler's shared pointer keeps the connection alive; once no wait or write is
        // pending, it is destroyed and its socket closes.
        socket_.async_wait(tcp::socket::wait_read,
                           [self = shared_from_this()](const boost::system::error_code& error) {
                               if (!error) self->Read();
                           });
    }
    void Read() {
        // Shared by the connections on this thread, so the bytes are copied out before returning;
        // the next handler may run on another thread.
        thread_local std::array<std::uint8_t, 16 * 1024> chunk;
        boost::system::error_code error;
        const std::size_t got = socket_.read_some(asio::buffer(chunk), error);
        if (error == asio::error::would_block) return Wait();
        if (error) return;
        if (!writing_.empty()) {
            // The pending write points into writing_, which must not change until it completes.
            // With 100 bytes in flight, 40 new ones wait here and go out next.
            queued_.insert(queued_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        } else {
            writing_.assign(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
            Write();
        }
        Wait();
    }
    void Write() {
        asio::async_write(socket_, asio::buffer(writing_),
                          [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                              self->writing_.clear();
                              if (error || self->queued_.empty()) return;
                              self->writing_.swap(self->queued_);
                              self->Write();
                          });
    }

    tcp::socket socket_;
    std::vector<std::uint8_t> writing_;
    std::vector<std::uint8_t> queued_;
};

}  // namespace

BareEchoServer::BareEchoServer(int threads)
    : context_(threads), acceptor_(context_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    acceptor_.listen(asio::socket_base::max_listen_connections);
    port_ = acceptor_.local_endpoint().port();
    Accept();
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { context_.run(); });
}

BareEchoServer::~BareEchoServer() {
    // Pending handlers are dropped, not finished; the join must come before the members go, since
    // the accept handler uses this.
    context_.stop();
    for (auto& thread : threads_) thread.join();
}

void BareEchoServer::Accept() {
    acceptor_.async_accept(asio::make_strand(context_),
                           [this](const boost::system::error_code& error, tcp::socket socket) {
                               if (!error) std::make_shared<EchoConnection>(std::move(socket))->Start();
                               if (acceptor_.is_open()) Accept();
                           });
}

}  // namespace bench
