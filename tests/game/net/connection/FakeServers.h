#pragma once
// Fake game servers on loopback for the connection tests: a TCP server (optionally with a UDP socket
// on the same port number) and a WebSocket server, each running a scripted session on a thread of
// its own. Every blocking read is bounded by a deadline, so a faulty client fails a test instead of
// hanging it.
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "game/net/connection/ConnectionListener.h"

namespace testnet {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kDeadline = 5000ms;

// Names a parameterised case after the `name` field of its parameter.
struct CaseName {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& caseInfo) const {
        return caseInfo.param.name;
    }
};

// Polls `condition` until it holds or the deadline passes; returns its last value.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = kDeadline);

// The server's greeting: a status byte and an 8-byte token.
Bytes Greeting(std::uint8_t status = 0, std::uint64_t token = 0x0102030405060708ULL);
// A 4-byte big-endian length, then the bytes.
Bytes Frame(const Bytes& messageBytes);
Bytes Concat(std::initializer_list<Bytes> parts);
// The identification command message carrying a client ID.
Bytes IdentificationMessage(std::uint16_t clientId);
// An ordinary message with a tag and payload bytes.
Bytes PlainMessage(std::uint16_t tag, const Bytes& payload = {});

// One accepted TCP connection, used from the session thread.
class ServerPeer {
public:
    explicit ServerPeer(boost::asio::ip::tcp::socket socket) : socket_(std::move(socket)) {}

    void Send(const Bytes& bytes);
    // Each piece leaves as a segment of its own (a short pause between them lets the client read
    // each one separately).
    void SendPieces(const std::vector<Bytes>& pieces);
    // Empty when the bytes did not all arrive before the deadline.
    std::optional<Bytes> ReadExactly(std::size_t count);
    // One length-prefixed message.
    std::optional<Bytes> ReadFrame();
    // True when the client closed or shut down its side before the deadline.
    bool WaitForClientClose(std::chrono::milliseconds deadline = kDeadline);
    void Close();
    boost::asio::ip::tcp::endpoint RemoteEndPoint() const;
    boost::asio::ip::tcp::socket& Socket() { return socket_; }

private:
    bool WaitReadable(std::chrono::steady_clock::time_point until);

    boost::asio::ip::tcp::socket socket_;
};

// A UDP socket bound to the TCP server's port number, used from the session thread.
class ServerDatagrams {
public:
    explicit ServerDatagrams(boost::asio::ip::udp::socket socket) : socket_(std::move(socket)) {}

    std::optional<Bytes> Receive(std::chrono::milliseconds deadline = kDeadline);
    // To the sender of the last datagram received.
    void Reply(const Bytes& bytes);
    boost::asio::ip::udp::endpoint LastSender() const { return lastSender_; }

private:
    boost::asio::ip::udp::socket socket_;
    boost::asio::ip::udp::endpoint lastSender_;
};

class FakeStreamServer {
public:
    using Session = std::function<void(ServerPeer& peer, ServerDatagrams* datagrams)>;

    // Accepts one connection and runs the session; the socket stays open until the session closes
    // it or the server is destroyed.
    explicit FakeStreamServer(Session session, const std::string& address = "127.0.0.1",
                              bool withDatagrams = false);
    ~FakeStreamServer();

    std::uint16_t Port() const { return port_; }
    bool SessionDone() const { return sessionDone_.load(); }

private:
    boost::asio::io_context context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<ServerDatagrams> datagrams_;
    std::uint16_t port_ = 0;
    std::atomic<bool> sessionDone_{false};
    std::atomic<int> peerHandle_{-1};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Records what a connection reports, from any thread.
class RecordingListener : public net::ConnectionListener {
public:
    void OnMessageReceived(std::span<const std::uint8_t> messageBytes, net::SendMode mode) override;
    void OnDisconnected(net::SocketError error) override;

    std::vector<Bytes> Messages() const;
    std::vector<net::SendMode> Modes() const;
    std::vector<net::SocketError> Disconnects() const;
    std::size_t MessageCount() const;
    std::size_t DisconnectCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<Bytes> messages_;
    std::vector<net::SendMode> modes_;
    std::vector<net::SocketError> disconnects_;
};

}  // namespace testnet
