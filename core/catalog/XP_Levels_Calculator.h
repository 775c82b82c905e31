#pragma once
// Turns a total of experience points into a level (1 to maxLevel) and the progress inside it.
// Level L needs 5 * L + 25 points; a total equal to the end of level L already counts as L + 1.
#include <cstdint>

class XP_Levels_Calculator {
public:
    static constexpr std::uint8_t maxLevel = 35;

    explicit XP_Levels_Calculator(std::uint32_t totalXP = 0) { UpdateCurrentLevelXP(totalXP); }

    // Stores the total and recomputes level and ReqCumXP_currentLevel; nothing of an earlier total
    // is kept.
    void UpdateCurrentLevelXP(std::uint32_t totalXP);

    static std::uint32_t GetXPRequiredForCurrentLevel(std::uint32_t currentLevel) {
        return 5 * currentLevel + 25;
    }
    std::uint32_t GetXPRequiredForCurrentLevel() const { return GetXPRequiredForCurrentLevel(level); }
    // The total at which the current level starts.
    std::uint32_t CumXP_PreviousLevel() const;
    std::uint32_t RemainingXPToNextLevel() const;
    std::uint32_t ProgressedXPCurrentLevel() const;

    std::uint8_t level = 1;
    // The total at which the current level ends (the total needed for the next level).
    std::uint32_t ReqCumXP_currentLevel = 0;
    std::uint32_t currentTotalXP = 0;
};
