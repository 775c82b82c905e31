#pragma once
// Many loopback TCP connections driven with epoll from a few threads: the load of the benchmark.
// Each request is a fixed byte string; each answer is one length-prefixed frame.
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bench {

class LoadClients {
public:
    ~LoadClients();

    // Opens `count` connections; each reads `setUpBytes` bytes (greeting and identification)
    // before it counts as open. False with `error` set when one fails.
    bool Open(std::uint16_t port, int count, std::size_t setUpBytes, std::string& error);
    // Every connection sends the request once and waits for its answer.
    bool Round(std::span<const std::uint8_t> request);
    // Each connection keeps one request outstanding for `duration`; answers per second.
    double ClosedLoop(std::span<const std::uint8_t> request, std::chrono::milliseconds duration, int threads);
    void CloseAll();
    std::size_t Count() const { return sockets_.size(); }

private:
    std::vector<int> sockets_;
};

}  // namespace bench
