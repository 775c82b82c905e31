/*
 * Runs a loopback TCP server on its own thread that accepts one client, sends a fixed welcome and
 * then reads length-prefixed messages, adding one to a counter for each ping. The constructor
 * queues the accept before the thread starts, so the context has work from the beginning. After
 * that each completed read queues the next, until an error or the destructor's close ends the
 * chain and the thread with it. The counter is atomic because the test's thread reads it
 * meanwhile.
 */
#include "tests/game/net/SilentServer.h"

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <vector>

namespace asio = boost::asio;
using asio::ip::tcp;

// All socket work runs on the server's thread.
struct SilentServer::Sockets {
    // Declared first, hence destroyed last: the acceptor and the socket refer to it.
    asio::io_context context;
    tcp::acceptor acceptor{context, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    tcp::socket client{context};
    // Both buffers are members because the asynchronous reads fill them after Serve has returned.
    std::array<std::uint8_t, 4> prefix{};
    std::vector<std::uint8_t> body;
};

SilentServer::SilentServer() : sockets_(std::make_unique<Sockets>()) {
    port_ = sockets_->acceptor.local_endpoint().port();
    sockets_->acceptor.async_accept(sockets_->client, [this](const boost::system::error_code& error) {
        if (error) return;
        // The greeting (accepted, an unused token), then the identification command message, framed.
        static constexpr std::array<std::uint8_t, 18> kWelcome{0, 1, 2, 3, 4,    5, 6, 7, 8,
                                                               0, 0, 0, 5, 0x80, 0, 0, 0, kClientId};
        boost::system::error_code ignored;
        asio::write(sockets_->client, asio::buffer(kWelcome), ignored);
        Serve();
    });
    thread_ = std::thread([this] { sockets_->context.run(); });
}

SilentServer::~SilentServer() {
    // Posted so that the sockets are closed on the thread that uses them. The close makes a
    // pending accept or read finish with an error, its handler queues nothing more, and run()
    // returns for the join.
    asio::post(sockets_->context, [this] {
        boost::system::error_code ignored;
        sockets_->acceptor.close(ignored);
        sockets_->client.close(ignored);
    });
    thread_.join();
}

// Reads framed messages for ever, answering none.
void SilentServer::Serve() {
    asio::async_read(sockets_->client, asio::buffer(sockets_->prefix),
                     [this](const boost::system::error_code& error, std::size_t) {
                         if (error) return;
                         const auto& p = sockets_->prefix;
                         // Big-endian length without the prefix itself: 0, 0, 0, 5 gives a body of
                         // 5 bytes.
                         sockets_->body.resize((std::size_t{p[0]} << 24) | (std::size_t{p[1]} << 16) |
                                               (std::size_t{p[2]} << 8) | std::size_t{p[3]});
                         asio::async_read(
                             sockets_->client, asio::buffer(sockets_->body),
                             [this](const boost::system::error_code& bodyError, std::size_t) {
                                 if (bodyError) return;
                                 // Counts a first byte with bit 0x40 set and bit 0x20 clear. A
                                 // body of length zero has no first byte, hence the check for
                                 // empty.
                                 if (!sockets_->body.empty() && (sockets_->body[0] & 0x60) == 0x40) ++pings_;
                                 Serve();
                             });
                     });
}
