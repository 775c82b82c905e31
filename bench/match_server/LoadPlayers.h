#pragma once
// Players on loopback TCP connections, driven by Asio on a few threads. Each one plays as the game
// client does, at full speed: ready on the start, the lowest free line whenever the turn is its own.
// It times every line from its send to the arrival of its own broadcast; every fourth line goes out
// together with a ping, whose acknowledgement by the network layer is the baseline of that line.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct PlayerFigures {
    std::vector<double> lineMicros;
    std::vector<double> pingMicros;
    // Per paired line: its round trip minus that of the ping sent in the same write.
    std::vector<double> pairedMicros;
    std::size_t finished = 0;
    std::size_t failed = 0;
};

class LoadPlayers {
public:
    LoadPlayers(std::uint16_t port, std::size_t count, int threads);
    ~LoadPlayers();
    // Connects everyone, plays until every match has ended (or the deadline passes) and returns the
    // figures of all players.
    PlayerFigures Play(std::chrono::seconds deadline);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
