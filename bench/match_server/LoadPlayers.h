#pragma once
// Players on loopback TCP connections, driven by Asio on a few threads, as an open-loop load: the
// plan is a list of phases, each a kind (pings alone, or lines) at a pace per match. In a line phase
// each match's lines are due at its pace (the k-th at the phase's start plus the match's own offset
// plus k periods); the player whose turn it is sends the lowest free line when it is due, or at once
// when its turn came late. In a ping phase one player of each match sends a ping at the same pace.
// Every line is timed from its send to the arrival of its own broadcast, every ping to its
// acknowledgement by the server's network layer. A match that ends is started again by the server
// side of the bench, after its countdown.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench {

enum class LoadKind { Pings, Lines };

struct LoadPhase {
    LoadKind kind = LoadKind::Lines;
    // Lines (or pings) per second of each match.
    double perMatchPerSecond = 1.0;
    std::chrono::milliseconds length{5000};
};

struct PhaseFigures {
    // Microseconds from send to broadcast (lines) or to acknowledgement (pings).
    std::vector<double> micros;
    // Sends that found their due time already past (the match fell behind its pace).
    std::size_t late = 0;
};

struct PlayerFigures {
    std::vector<PhaseFigures> phases;
    std::size_t matchesEnded = 0;
    std::size_t failed = 0;
};

class LoadPlayers {
public:
    LoadPlayers(std::uint16_t port, std::size_t count, int threads);
    ~LoadPlayers();
    // Connects everyone, waits `settle` after the last connection (the matches' countdown), runs the
    // phases one after another and returns the figures of all players, one entry per phase.
    PlayerFigures Play(const std::vector<LoadPhase>& plan, std::chrono::milliseconds settle,
                       std::chrono::seconds connectDeadline);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
