#pragma once
// One WebSocket over TCP: opening handshake, the read loop, the write queue and the close, all on one
// strand. Raises the owner's events. Private to the WebSocket client's implementation.
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/net/connection/IWebSocketClient.h"

namespace net {

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(boost::asio::io_context& context, IWebSocketClient& events);

    // Blocking: TCP connect and opening handshake. Connected is raised on success; ReceivedError and
    // Disconnected on failure.
    void Open(const boost::asio::ip::tcp::endpoint& endpoint, const std::string& host);
    void Send(const std::uint8_t* bytes, std::size_t size);
    // A close handshake when open, else the socket is closed; Disconnected follows.
    void Close();

private:
    void ReadNext();
    void WriteNext();
    void End(const boost::system::error_code& error);

    boost::asio::strand<boost::asio::io_context::executor_type> strand_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    IWebSocketClient& events_;
    // This session's events go to the handlers subscribed before it was created: a session that is
    // still closing must not disturb the connection that subscribed for the next one.
    const SubscriptionId subscribersUpTo_;
    std::atomic<bool> ended_{false};

    // Strand only.
    bool closing_ = false;
    boost::beast::flat_buffer readBuffer_;
    std::deque<std::vector<std::uint8_t>> writeQueue_;
    bool writing_ = false;
};

}  // namespace net
