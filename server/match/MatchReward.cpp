/*
 * Computes a player's two payouts from rank and lands won, in whole numbers, and caps each at 255
 * to fit its byte.
 */
#include "server/match/MatchReward.h"

#include <algorithm>

namespace server::match {
namespace {

std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

Reward MatchReward(const Standing& standing, std::size_t playerCount) {
    if (!standing.stayed) return {};
    const int lands = std::max(standing.landsWon, 0);
    const bool won = standing.rank == 1;
    // In a duel second is last, so it earns no bonus.
    const bool placed = standing.rank == 2 && playerCount > 2;
    const int experience = 5 + lands / 2 + (won ? 15 : placed ? 5 : 0);
    const int coins = won ? 10 + lands / 5 : 2 + lands / 10;
    return {Byte(experience), Byte(coins)};
}

}  // namespace server::match
