#pragma once
// The GameLogic as the bench runs it: once every player has connected, it seats them in pairs and
// starts all the matches at once (as the rooms would, with the start message the rooms send), starts
// a pair's match again once it has ended (at the next tick), and it times each line inside the
// logic thread, from the moment it reaches the logic to the first send of its broadcast.
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/logic/GameLogic.h"
#include "server/net/ServerLogic.h"

namespace bench {

class BenchLogic final : public server::ServerLogic, public server::ClientSender {
public:
    BenchLogic(server::ClientSender& network, std::size_t players, std::vector<std::string> boards);
    void SetLogic(server::GameLogic* logic) { logic_ = logic; }

    void OnConnected(const server::ConnectionInfo& connection) override;
    void OnMessage(server::ClientId client, const wire::Message& message) override;
    void OnDisconnected(server::ClientId client) override;
    void OnTick(server::TimePoint now) override;

    void Send(server::ClientId client, const wire::Message& message) override;
    void Disconnect(server::ClientId client, std::string_view reason) override;

    // Microseconds per line inside the logic; read once the server has stopped.
    const std::vector<double>& LineMicros() const { return lineMicros_; }
    // Microseconds of each of the logic's ticks (lines arriving meanwhile wait for it).
    const std::vector<double>& TickMicros() const { return tickMicros_; }
    std::size_t MatchesStarted() const { return matchesStarted_; }

private:
    void StartAll();
    void StartPair(std::size_t pair);

    server::ClientSender& network_;
    server::GameLogic* logic_ = nullptr;
    std::size_t expected_;
    std::vector<std::string> boards_;
    std::vector<server::ClientId> connected_;
    std::size_t matchesStarted_ = 0;
    std::uint32_t roomsOpened_ = 0;
    // The pair (index of its first player in connected_) of each client, and pairs whose match ended.
    std::unordered_map<server::ClientId, std::size_t> pairOf_;
    std::vector<std::size_t> ended_;
    std::vector<double> lineMicros_;
    std::vector<double> tickMicros_;
    // Set while the logic handles a line: when it arrived.
    bool inLine_ = false;
    std::chrono::steady_clock::time_point lineArrived_;
};

}  // namespace bench
