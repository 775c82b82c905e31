#pragma once
// Everything a match is set up with: its room, board, players in seat order and rules.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/match/geometry/Board.h"
#include "server/match/LandValues.h"
#include "server/match/RobotLevel.h"

namespace server {

struct MatchSeat {
    // The client ID of a player, or the robot's player number.
    std::uint16_t id = 0;
    bool isRobot = false;
    // Registered players have their winnings stored; guests and the robot do not.
    bool isGuest = false;
    std::int64_t accountId = 0;
};

struct MatchPlan {
    std::uint16_t roomNumber = 0;
    std::shared_ptr<const geometry::Board> board;
    // Seat order; the first seat moves first (the room has told the players so).
    std::vector<MatchSeat> seats;
    match::LandValueRange values;
    std::chrono::seconds turnTime{30};
    std::optional<match::RobotLevel> robotLevel;
    std::uint64_t seed = 0;
};

}  // namespace server
