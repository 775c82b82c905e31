/*
 * Plays the server in the connection tests: it accepts one client, hands it to a session callback
 * on a thread of its own, and offers blocking helpers for the stream and for datagrams. Builders
 * next to them lay out greetings, frames and messages byte by byte, and RecordingListener collects
 * what the client reports. Reads wait against a deadline, so a silent client yields an empty or
 * false result instead of a hung test. Send errors are ignored, since the client may already have
 * gone.
 */
#include "tests/game/net/connection/FakeServers.h"

#include <poll.h>
#include <sys/socket.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

namespace testnet {

namespace asio = boost::asio;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

namespace {

// Waits in slices of at most 50 ms, working out the time left before each: 120 ms become about 50,
// 50 and 20. A timeout or an interrupted poll just goes round again. A hang-up or socket error
// also counts as ready, so the caller must read to learn which it was.
bool PollReadable(int handle, Clock::time_point until) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd descriptor{handle, POLLIN, 0};
        const int ready = ::poll(&descriptor, 1, static_cast<int>(std::min<long long>(left, 50)));
        if (ready > 0) return true;
    }
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    while (!condition()) {
        // Tests the condition once more at the deadline, so a change during the last sleep still
        // counts.
        if (Clock::now() >= until) return condition();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Nine bytes: the status, then the token with its highest byte first. The shift runs from 56 down
// to 0, so 0x0102030405060708 is written as 1, 2, 3 and so on up to 8.
Bytes Greeting(std::uint8_t status, std::uint64_t token) {
    Bytes bytes{status};
    for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(token >> shift));
    return bytes;
}

// Puts a four-byte big-endian length in front, which doesn't count itself: a message of 5 bytes
// starts with 0, 0, 0, 5 and takes 9 in all.
Bytes Frame(const Bytes& messageBytes) {
    const auto size = static_cast<std::uint32_t>(messageBytes.size());
    Bytes bytes{static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
    bytes.insert(bytes.end(), messageBytes.begin(), messageBytes.end());
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// First byte 0x80, a tag of zero, then the ID with its high byte first: client 7 ends in 0x00,
// 0x07.
Bytes IdentificationMessage(std::uint16_t clientId) {
    return {0x80, 0x00, 0x00, static_cast<std::uint8_t>(clientId >> 8), static_cast<std::uint8_t>(clientId)};
}

// A zero first byte, the tag with its high byte first, then the payload: tag 23 without payload
// gives 0x00, 0x00, 0x17.
Bytes PlainMessage(std::uint16_t tag, const Bytes& payload) {
    Bytes bytes{0x00, static_cast<std::uint8_t>(tag >> 8), static_cast<std::uint8_t>(tag)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// ServerPeer

void ServerPeer::Send(const Bytes& bytes) {
    error_code ignored;
    asio::write(socket_, asio::buffer(bytes), ignored);
}

void ServerPeer::SendPieces(const std::vector<Bytes>& pieces) {
    error_code ignored;
    // Without this the system may hold back small pieces and join them, and the client would not
    // see the message split.
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    for (const Bytes& piece : pieces) {
        Send(piece);
        // Pacing only: lets the client read each piece as a segment of its own.
        std::this_thread::sleep_for(15ms);
    }
}

bool ServerPeer::WaitReadable(Clock::time_point until) {
    return PollReadable(socket_.native_handle(), until);
}

// One deadline covers the whole count, however many reads it takes. If the client closes or the
// time runs out, the bytes read so far are dropped and the result is empty. A count of 0 succeeds
// without touching the socket.
std::optional<Bytes> ServerPeer::ReadExactly(std::size_t count) {
    const auto until = Clock::now() + kDeadline;
    Bytes bytes(count);
    std::size_t filled = 0;
    while (filled < count) {
        if (!WaitReadable(until)) return std::nullopt;
        error_code error;
        const std::size_t read =
            socket_.read_some(asio::buffer(bytes.data() + filled, count - filled), error);
        if (error) return std::nullopt;
        filled += read;
    }
    return bytes;
}

std::optional<Bytes> ServerPeer::ReadFrame() {
    const std::optional<Bytes> prefix = ReadExactly(4);
    if (!prefix) return std::nullopt;
    const std::size_t length = (std::size_t{(*prefix)[0]} << 24) | (std::size_t{(*prefix)[1]} << 16) |
                               (std::size_t{(*prefix)[2]} << 8) | std::size_t{(*prefix)[3]};
    // An empty frame is a valid result and differs from nullopt, which stands for a closed stream
    // or a timeout.
    if (length == 0) return Bytes{};
    return ReadExactly(length);
}

// Reads and throws away what the client still sends, until a read fails, which at the end of the
// stream it does. False means that the deadline passed with the stream still open.
bool ServerPeer::WaitForClientClose(std::chrono::milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    std::array<std::uint8_t, 256> sink{};
    for (;;) {
        if (!WaitReadable(until)) return false;
        error_code error;
        socket_.read_some(asio::buffer(sink), error);
        if (error) return true;
    }
}

void ServerPeer::Close() {
    // Shut down only: the descriptor stays taken until the server goes, so it is never reused under it.
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
}

asio::ip::tcp::endpoint ServerPeer::RemoteEndPoint() const {
    error_code ignored;
    return socket_.remote_endpoint(ignored);
}

// ServerDatagrams

std::optional<Bytes> ServerDatagrams::Receive(std::chrono::milliseconds deadline) {
    if (!PollReadable(socket_.native_handle(), Clock::now() + deadline)) return std::nullopt;
    // A datagram's length field has 16 bits, so this size can't cut one short. The buffer then
    // shrinks to what arrived, which leaves an empty datagram as an empty vector, not as nullopt.
    Bytes bytes(65535);
    error_code error;
    // Also notes the sender, which is where Reply sends. A Reply before the first successful
    // Receive has no client to go to.
    const std::size_t count = socket_.receive_from(asio::buffer(bytes), lastSender_, 0, error);
    if (error) return std::nullopt;
    bytes.resize(count);
    return bytes;
}

void ServerDatagrams::Reply(const Bytes& bytes) {
    error_code ignored;
    socket_.send_to(asio::buffer(bytes), lastSender_, 0, ignored);
}

// FakeStreamServer

FakeStreamServer::FakeStreamServer(Session session, const std::string& address, bool withDatagrams)
    : acceptor_(context_) {
    const auto ip = asio::ip::make_address(address);
    // The datagram socket needs the same port number as the stream; retry if another test holds it.
    for (int attempt = 0; attempt < 50; ++attempt) {
        error_code error;
        // A fresh acceptor for each attempt: the assignment closes the last one, and binding to
        // port 0 lets the system choose a port again.
        acceptor_ = asio::ip::tcp::acceptor(context_);
        acceptor_.open(ip.is_v4() ? asio::ip::tcp::v4() : asio::ip::tcp::v6());
        acceptor_.bind(asio::ip::tcp::endpoint(ip, 0));
        acceptor_.listen();
        port_ = acceptor_.local_endpoint().port();
        if (!withDatagrams) break;
        asio::ip::udp::socket udp(context_);
        udp.open(ip.is_v4() ? asio::ip::udp::v4() : asio::ip::udp::v6());
        // Takes the error as a value, because a taken UDP port is an expected case that leads to
        // the next attempt.
        udp.bind(asio::ip::udp::endpoint(ip, port_), error);
        if (!error) {
            datagrams_ = std::make_unique<ServerDatagrams>(std::move(udp));
            break;
        }
    }
    // Started last, when the port is listening and the datagram socket is in place. It serves one
    // client and gives up if none comes within twice kDeadline.
    thread_ = std::thread([this, session = std::move(session)] {
        const auto until = Clock::now() + 2 * kDeadline;
        while (!stopping_.load() && Clock::now() < until) {
            // Waits at most 50 ms at a time, so that the destructor's stop is noticed soon even if
            // no client ever connects.
            if (!PollReadable(acceptor_.native_handle(), std::min(until, Clock::now() + 50ms))) continue;
            error_code error;
            asio::ip::tcp::socket socket = acceptor_.accept(error);
            if (error) return;
            ServerPeer peer(std::move(socket));
            // Lets the destructor reach this socket from its own thread; -1 means that there is no
            // client to shut down.
            peerHandle_.store(peer.Socket().native_handle());
            session(peer, datagrams_.get());
            // The peer is then kept until the server is destroyed. Leaving at once would close the
            // stream, and the client would see a disconnect that the session never asked for.
            sessionDone_.store(true);
            while (!stopping_.load()) std::this_thread::sleep_for(5ms);
            peerHandle_.store(-1);
            return;
        }
    });
}

FakeStreamServer::~FakeStreamServer() {
    // Wakes a session blocked on the client (its reads then fail at once).
    const int handle = peerHandle_.load();
    // Has to come before stopping_ is set: until then the thread holds on to the peer, so the
    // handle still names this open socket. A session waiting for a datagram isn't woken by this,
    // and the join then lasts until that wait ends.
    if (handle >= 0) ::shutdown(handle, SHUT_RDWR);
    stopping_.store(true);
    thread_.join();
}

// RecordingListener

void RecordingListener::OnMessageReceived(std::span<const std::uint8_t> messageBytes, net::SendMode mode) {
    // One lock covers both lists, so the mode at an index belongs to the message at the same
    // index.
    std::lock_guard lock(mutex_);
    messages_.emplace_back(messageBytes.begin(), messageBytes.end());
    modes_.push_back(mode);
}

void RecordingListener::OnDisconnected(net::SocketError error) {
    std::lock_guard lock(mutex_);
    disconnects_.push_back(error);
}

std::vector<Bytes> RecordingListener::Messages() const {
    // Returns a copy made under the lock, so messages that arrive later can't change what a test
    // is comparing. Messages and Modes lock separately, so one may arrive between the two calls.
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<net::SendMode> RecordingListener::Modes() const {
    std::lock_guard lock(mutex_);
    return modes_;
}

std::vector<net::SocketError> RecordingListener::Disconnects() const {
    std::lock_guard lock(mutex_);
    return disconnects_;
}

std::size_t RecordingListener::MessageCount() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

std::size_t RecordingListener::DisconnectCount() const {
    std::lock_guard lock(mutex_);
    return disconnects_.size();
}

}  // namespace testnet
