#pragma once
// How long the clients take over the parts of a match the server has to wait for. The values are
// the client's own: the server's turn clock must agree with the timer the players see.
#include <chrono>

#include "server/match/SearchBudget.h"

namespace server {

struct MatchTimings {
    // The 3-2-1 countdown after the start message; the first turn shows at its end.
    std::chrono::milliseconds countdown{4000};
    // A robot's moves are replayed one at a time, each this long after the one before (the first
    // this long after they arrive); the next turn shows right after the last.
    std::chrono::milliseconds robotReplayStep{1500};
    // A time-end claim counts from this long before a turn's time is up.
    std::chrono::milliseconds claimEarliness{1000};
    // When nobody claims, the server passes the turn this long after its time is up.
    std::chrono::milliseconds unclaimedPassDelay{3000};
    // The robot's thinking time for one turn, on the logic thread; it plays its best line so far.
    std::chrono::microseconds robotTurnBudget = match::RobotBudget::kDefaultTime;
    // A ready reminder may start a match without its missing players only this long after the
    // match was set up (clients remind after 30 and 35 seconds of waiting).
    std::chrono::milliseconds readyWait{30000};
};

}  // namespace server
