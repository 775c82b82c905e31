#pragma once
// A game server on loopback that lets one TCP-only client in (greeting and client ID) and then
// answers nothing, counting the pings it receives.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class SilentServer {
public:
    static constexpr std::uint16_t kClientId = 7;

    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::uint16_t Port() const { return port_; }
    int PingsReceived() const { return pings_.load(); }

private:
    struct Sockets;
    void Serve();

    std::unique_ptr<Sockets> sockets_;
    std::uint16_t port_ = 0;
    std::atomic<int> pings_{0};
    std::thread thread_;
};
