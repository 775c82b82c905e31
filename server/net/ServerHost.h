#pragma once
// The server's network side: listeners of the three kinds, a small pool of network threads, and the
// logic thread that runs a ServerLogic. Start on a list of addresses and ports; Stop (or the
// destructor) closes every connection, tells the logic, and joins all threads. The logic must
// outlive the running host: stop the host before the logic is destroyed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/protocol/PortList.h"
#include "server/net/ServerHostOptions.h"
#include "server/net/ServerLogic.h"

namespace server {

class Listener;

struct BoundPort {
    std::string address;
    protocol::PortEntry requested;
    std::uint16_t port = 0;  // the port actually bound (differs from requested.port when that is 0)
};

class ServerHost {
public:
    explicit ServerHost(ServerHostOptions options = {});
    ~ServerHost();
    ServerHost(const ServerHost&) = delete;
    ServerHost& operator=(const ServerHost&) = delete;

    // How the logic sends; valid before Start, so the logic can be built with it.
    ClientSender& Sender();

    // Binds every address with every port; one that cannot be bound is logged and skipped. Port 0
    // (never in a parsed port list) takes any free port, for tests. Runs once. False when nothing could be
    // bound (the host is then stopped again).
    bool Start(ServerLogic& logic, const std::vector<std::string>& addresses,
               const std::vector<protocol::PortEntry>& ports);
    void Stop();

    const std::vector<BoundPort>& BoundPorts() const { return bound_; }
    // The first bound port of that kind.
    std::optional<std::uint16_t> PortOf(TransportKind kind) const;
    std::size_t LiveConnections() const;

private:
    // The Asio context, the logic thread and the connections, kept out of this header so that the
    // many files that start a host (the tests among them) do not compile Asio.
    struct Network;

    bool Bind(const std::string& address, const protocol::PortEntry& spec);

    ServerHostOptions options_;
    std::unique_ptr<Network> net_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    std::vector<BoundPort> bound_;
    std::vector<std::thread> threads_;
    bool started_ = false;
};

}  // namespace server
