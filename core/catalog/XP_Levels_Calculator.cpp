/*
 * Adds up the cost of each level until the sum exceeds the total, then derives all progress
 * figures from the level and sum stored together.
 */
#include "core/catalog/XP_Levels_Calculator.h"

#include <algorithm>

void XP_Levels_Calculator::UpdateCurrentLevelXP(std::uint32_t totalXP) {
    currentTotalXP = totalXP;
    ReqCumXP_currentLevel = 0;
    std::uint32_t sum = 0;
    for (std::uint32_t candidate = 1; candidate <= maxLevel; ++candidate) {
        sum += GetXPRequiredForCurrentLevel(candidate);
        // 30 points, the full cost of level 1, are not below 30 and go on to level 2, where the
        // sum is 65. The top level is taken whatever the total.
        if (candidate == maxLevel || totalXP < sum) {
            level = static_cast<std::uint8_t>(candidate);
            break;
        }
    }
    ReqCumXP_currentLevel = sum;
}

// Level 2 ends at 65 and costs 35, so it starts at 30.
std::uint32_t XP_Levels_Calculator::CumXP_PreviousLevel() const {
    return ReqCumXP_currentLevel - GetXPRequiredForCurrentLevel();
}

std::uint32_t XP_Levels_Calculator::RemainingXPToNextLevel() const {
    // Only the top level can be passed beyond its end; it then has nothing left to gain.
    return currentTotalXP < ReqCumXP_currentLevel ? ReqCumXP_currentLevel - currentTotalXP : 0;
}

std::uint32_t XP_Levels_Calculator::ProgressedXPCurrentLevel() const {
    const std::uint32_t start = CumXP_PreviousLevel();
    const std::uint32_t progressed = currentTotalXP > start ? currentTotalXP - start : 0;
    // The cap matters past the top level's end at 4025: a total of 5000 is 1175 beyond its start
    // at 3825, but 200 is given.
    return std::min(progressed, GetXPRequiredForCurrentLevel());
}
