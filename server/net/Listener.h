#pragma once
// Accepts TCP connections on one address and port and makes each a connection of the listener's
// transport kind.
#include <memory>

#include "server/net/Asio.h"
#include "server/net/ServerLogic.h"

namespace server {

class ConnectionHub;
class DatagramChannel;

class Listener : public std::enable_shared_from_this<Listener> {
public:
    // `channel` only for the stream-plus-datagram kind.
    Listener(asio::io_context& context, ConnectionHub& hub, asio::ip::tcp::acceptor acceptor,
             TransportKind kind, std::shared_ptr<DatagramChannel> channel);

    void Start();
    void Close();

private:
    void Accept();

    asio::io_context& context_;
    ConnectionHub& hub_;
    asio::ip::tcp::acceptor acceptor_;
    TransportKind kind_;
    std::shared_ptr<DatagramChannel> channel_;
    asio::steady_timer retryTimer_;
};

}  // namespace server
