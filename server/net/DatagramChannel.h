#pragma once
// The UDP side of one stream-plus-datagram listener. A client proves which stream it belongs to by
// sending that stream's 9 greeting bytes as a datagram; its address is then known, it is answered
// with the single byte 0x00, and its later datagrams go to its connection. Datagrams from unknown
// addresses, and handshakes with unknown tokens, are ignored. A client resends its greeting until it
// is answered; a greeting that comes again from the address it already proved is dropped unanswered.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "server/net/Asio.h"

namespace server {

class StreamConnection;

class DatagramChannel : public std::enable_shared_from_this<DatagramChannel> {
public:
    explicit DatagramChannel(asio::ip::udp::socket socket);

    void Start();
    void Close();

    // Any thread. The stream with this token waits for its client's datagram handshake.
    void ExpectHandshake(std::uint64_t token, const std::shared_ptr<StreamConnection>& connection);
    // Any thread. The connection is gone: forget its token and its address.
    void Forget(std::uint64_t token, const asio::ip::udp::endpoint& endpoint);
    // Any thread.
    void SendTo(const asio::ip::udp::endpoint& endpoint, std::vector<std::uint8_t> bytes);

private:
    void Receive();
    void OnDatagram(std::size_t size);

    asio::ip::udp::socket socket_;
    asio::ip::udp::endpoint sender_;
    std::unique_ptr<std::array<std::uint8_t, 65535>> buffer_;
    std::mutex mutex_;
    std::unordered_map<std::uint64_t, std::weak_ptr<StreamConnection>> awaitingHandshake_;
    struct Known {
        std::weak_ptr<StreamConnection> connection;
        std::uint64_t token = 0;
    };
    std::map<asio::ip::udp::endpoint, Known> known_;
};

}  // namespace server
