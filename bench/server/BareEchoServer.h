#pragma once
// The baseline: a TCP server on the same Asio pool that writes every byte it reads straight back,
// with no set-up, no framing, no logic thread.
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "server/net/Asio.h"

namespace bench {

class BareEchoServer {
public:
    explicit BareEchoServer(int threads);
    ~BareEchoServer();
    std::uint16_t Port() const { return port_; }

private:
    void Accept();

    server::asio::io_context context_;
    server::asio::ip::tcp::acceptor acceptor_;
    std::uint16_t port_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace bench
