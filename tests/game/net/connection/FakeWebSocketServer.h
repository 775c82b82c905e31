#pragma once
// A WebSocket server on loopback that accepts one client and runs a scripted session on its thread.
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tests/game/net/connection/FakeServers.h"

namespace testnet {

class WebSocketPeer {
public:
    explicit WebSocketPeer(boost::beast::websocket::stream<boost::asio::ip::tcp::socket>& ws) : ws_(ws) {}

    void SendBinary(const Bytes& bytes);
    void SendText(const std::string& text);
    // The next binary frame; empty when the connection ended first.
    std::optional<Bytes> ReadBinary();
    // A close handshake started by the server.
    void Close();
    // Waits until the client closes (close frame or end of stream).
    bool WaitForClientClose();

private:
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket>& ws_;
    boost::beast::flat_buffer buffer_;
};

class FakeWebSocketServer {
public:
    using Session = std::function<void(WebSocketPeer& peer)>;

    // Accepts up to `connections` clients, one after the other, running the session for each.
    explicit FakeWebSocketServer(Session session, const std::string& address = "127.0.0.1",
                                 int connections = 1);
    ~FakeWebSocketServer();

    std::uint16_t Port() const { return port_; }
    int SessionsDone() const { return sessionsDone_.load(); }
    // The Host header of the last opening handshake.
    std::string LastHost() const;

private:
    boost::asio::io_context context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::uint16_t port_ = 0;
    std::atomic<int> sessionsDone_{0};
    std::atomic<int> peerHandle_{-1};
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::string lastHost_;
    std::thread thread_;
};

}  // namespace testnet
