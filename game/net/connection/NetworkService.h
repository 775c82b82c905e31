#pragma once
// An io_context and the network threads that run it. The transports post all their socket work to
// it. Connections keep the service alive; the process-wide one serves unless a caller gives another.
#include <memory>

namespace boost::asio {
class io_context;
}

namespace net {

class NetworkService {
public:
    explicit NetworkService(int threadCount = 1);
    // Stops the io_context and joins its threads.
    ~NetworkService();
    NetworkService(const NetworkService&) = delete;
    NetworkService& operator=(const NetworkService&) = delete;

    boost::asio::io_context& Context();
    int ThreadCount() const;

    static std::shared_ptr<NetworkService> Shared();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace net
