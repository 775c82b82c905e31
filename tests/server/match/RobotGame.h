#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/match/geometry/Board.h"
#include "server/match/LandValues.h"
#include "server/match/RobotLevel.h"

namespace server::match::testing {

struct RobotGameResult {
    std::array<int, 2> scores{};
    std::array<int, 2> lands{};
    std::size_t linesTaken = 0;
    bool allTurnsWellFormed = true;  // every line but a turn's last closed lands
    bool allLinesAccepted = true;
};

// A robot turn's thinking in the tests: a node count, so games are the same on every machine.
constexpr std::uint64_t kTestTurnNodes = 20'000;

// Two robots play a whole match; seat 0 moves first.
RobotGameResult PlayRobotGame(const geometry::Board& board, std::array<RobotLevel, 2> levels,
                              std::uint64_t seed, LandValueRange values);

}  // namespace server::match::testing
