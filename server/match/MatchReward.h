#pragma once

#include <cstddef>
#include <cstdint>

namespace server::match {

// A player's place at the end of a match. Players who left before the end rank after everyone who
// stayed, the last to leave first.
struct Standing {
    std::uint16_t playerId = 0;
    int score = 0;
    int landsWon = 0;
    std::uint8_t rank = 1;  // 1 is the best; equal score and lands share a rank
    bool stayed = true;
};

// Experience and coins won, as the game-end message carries them.
struct Reward {
    std::uint8_t experience = 0;
    std::uint8_t coins = 0;
};

// The one reward formula. A level needs 30 XP at first and 5 more per level, so a win on a small
// board is about half a level for a beginner; bigger boards pay more since they take longer. A loss
// still earns a little; leaving before the end earns nothing.
Reward MatchReward(const Standing& standing, std::size_t playerCount);

}  // namespace server::match
