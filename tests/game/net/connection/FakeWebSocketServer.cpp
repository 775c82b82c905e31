// Beast's HTTP request parser trips a false maybe-uninitialized warning in sanitizer builds (GCC 12).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "tests/game/net/connection/FakeWebSocketServer.h"

#include <poll.h>
#include <sys/socket.h>

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

namespace testnet {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

// The type flag is set on the stream before the write, because it decides how the peer sees the
// next message. A failed write is dropped here, so a test notices it by what the client did not
// receive.
void WebSocketPeer::SendBinary(const Bytes& bytes) {
    error_code ignored;
    ws_.binary(true);
    ws_.write(asio::buffer(bytes), ignored);
}

void WebSocketPeer::SendText(const std::string& text) {
    error_code ignored;
    ws_.text(true);
    ws_.write(asio::buffer(text), ignored);
}

// Skips text messages and returns the first binary one. The read appends to buffer_, so the buffer
// is cleared on each pass, or a skipped text message would end up in front of the returned bytes.
std::optional<Bytes> WebSocketPeer::ReadBinary() {
    for (;;) {
        buffer_.clear();
        error_code error;
        ws_.read(buffer_, error);
        if (error) return std::nullopt;
        if (!ws_.got_binary()) continue;
        const auto data = buffer_.data();
        const auto* begin = static_cast<const std::uint8_t*>(data.data());
        return Bytes(begin, begin + data.size());
    }
}

void WebSocketPeer::Close() {
    error_code ignored;
    ws_.close(websocket::close_code::normal, ignored);
}

// Discards whatever the client still sends and takes any read error as the end, so a reset counts
// as a close too.
bool WebSocketPeer::WaitForClientClose() {
    for (;;) {
        buffer_.clear();
        error_code error;
        ws_.read(buffer_, error);
        if (error) return true;
    }
}

FakeWebSocketServer::FakeWebSocketServer(Session session, const std::string& address, int connections)
    : acceptor_(context_) {
    const auto ip = asio::ip::make_address(address);
    acceptor_.open(ip.is_v4() ? asio::ip::tcp::v4() : asio::ip::tcp::v6());
    // Port 0 lets the system pick a free port, which is read back below. Binding and listening
    // happen before the thread starts, so Port() is valid and clients can connect as soon as the
    // constructor returns.
    acceptor_.bind(asio::ip::tcp::endpoint(ip, 0));
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this, session = std::move(session), connections] {
        for (int served = 0; served < connections && !stopping_.load();) {
            pollfd descriptor{acceptor_.native_handle(), POLLIN, 0};
            // Waits at most 20 ms at a time, so the loop sees stopping_ even when no client comes;
            // a plain accept would block the join in the destructor.
            if (::poll(&descriptor, 1, 20) <= 0) continue;
            error_code error;
            asio::ip::tcp::socket socket = acceptor_.accept(error);
            if (error) return;
            websocket::stream<asio::ip::tcp::socket> ws(std::move(socket));
            // Published so that the destructor can shut the socket down and wake a session blocked
            // in a read.
            peerHandle_.store(ws.next_layer().native_handle());
            beast::flat_buffer buffer;
            http::request<http::string_body> request;
            // The upgrade request is read by hand to keep its Host header, then handed to accept
            // to finish the handshake. The header is stored before the reply goes out, so a
            // connected client can already ask for LastHost().
            http::read(ws.next_layer(), buffer, request, error);
            if (!error) {
                {
                    std::lock_guard lock(mutex_);
                    lastHost_ = std::string(request[http::field::host]);
                }
                ws.accept(request, error);
            }
            if (!error) {
                WebSocketPeer peer(ws);
                session(peer);
            }
            // A failed handshake uses up a connection and counts as a done session, although the
            // session function did not run.
            ++served;
            sessionsDone_.fetch_add(1);
            // The last socket stays open until destruction. With two connections, the first stream
            // closes at the end of its pass and the second waits here.
            if (served == connections) {
                while (!stopping_.load()) std::this_thread::sleep_for(5ms);
            }
            peerHandle_.store(-1);
        }
    });
}

FakeWebSocketServer::~FakeWebSocketServer() {
    // The shutdown comes before the flag: the thread holds the last socket open until stopping_ is
    // set, so the handle still belongs to it here.
    const int handle = peerHandle_.load();
    if (handle >= 0) ::shutdown(handle, SHUT_RDWR);
    stopping_.store(true);
    thread_.join();
}

std::string FakeWebSocketServer::LastHost() const {
    std::lock_guard lock(mutex_);
    return lastHost_;
}

}  // namespace testnet
