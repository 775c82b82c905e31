#pragma once
// A client on a WebSocket: after the opening handshake every binary frame carries one message;
// text frames are ignored.
#include <deque>
#include <vector>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "server/net/Connection.h"

namespace server {

class WebSocketConnection final : public Connection {
public:
    WebSocketConnection(ConnectionHub& hub, asio::ip::tcp::socket socket);

protected:
    void BeginSetUp() override;
    void Write(std::vector<std::uint8_t> bytes) override;
    void CloseTransport() override;
    bool Framed() const override { return false; }

private:
    void Read();
    void StartWrite();

    boost::beast::websocket::stream<asio::ip::tcp::socket> socket_;
    boost::beast::flat_buffer readBuffer_;
    std::deque<std::vector<std::uint8_t>> writeQueue_;
    bool writing_ = false;
};

}  // namespace server
