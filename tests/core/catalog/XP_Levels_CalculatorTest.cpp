/*
 * Checks how a total of experience points maps to a level, the bounds of that level, and the
 * points gained and left within it. The constructor and UpdateCurrentLevelXP both take a total,
 * and the other figures follow from it. Level 35 is the cap: its figures stop growing at 4025,
 * while the raw total is kept.
 */
#include "core/catalog/XP_Levels_Calculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// A level covers levelStart up to but not including levelEnd, except at the cap. In each row
// required is levelEnd minus levelStart, and progressed plus remaining equals required: total 100
// is level 3, 65 to 105, with 35 done and 5 to go.
struct LevelCase {
    std::uint32_t totalXP;
    std::uint8_t level;
    std::uint32_t levelStart;
    std::uint32_t levelEnd;
    std::uint32_t required;
    std::uint32_t progressed;
    std::uint32_t remaining;
};

// Every row of the level table at its start, just before its end, plus the named edge totals.
constexpr LevelCase kCases[] = {
    {0, 1, 0, 30, 30, 0, 30},
    {29, 1, 0, 30, 30, 29, 1},
    {30, 2, 30, 65, 35, 0, 35},
    {64, 2, 30, 65, 35, 34, 1},
    {65, 3, 65, 105, 40, 0, 40},
    {100, 3, 65, 105, 40, 35, 5},
    {105, 4, 105, 150, 45, 0, 45},
    {150, 5, 150, 200, 50, 0, 50},
    {200, 6, 200, 255, 55, 0, 55},
    {254, 6, 200, 255, 55, 54, 1},
    {3440, 33, 3440, 3630, 190, 0, 190},
    {3629, 33, 3440, 3630, 190, 189, 1},
    {3630, 34, 3630, 3825, 195, 0, 195},
    {3825, 35, 3825, 4025, 200, 0, 200},
    {4024, 35, 3825, 4025, 200, 199, 1},
    {4025, 35, 3825, 4025, 200, 200, 0},
    {5000, 35, 3825, 4025, 200, 200, 0},
    {std::numeric_limits<std::uint32_t>::max(), 35, 3825, 4025, 200, 200, 0},
};

TEST(XP_Levels_Calculator, EveryRowAndEdge) {
    for (const LevelCase& row : kCases) {
        SCOPED_TRACE(testing::Message() << "total " << row.totalXP);
        const XP_Levels_Calculator xp(row.totalXP);
        EXPECT_EQ(xp.level, row.level);
        EXPECT_EQ(xp.currentTotalXP, row.totalXP);
        EXPECT_EQ(xp.CumXP_PreviousLevel(), row.levelStart);
        EXPECT_EQ(xp.ReqCumXP_currentLevel, row.levelEnd);
        EXPECT_EQ(xp.GetXPRequiredForCurrentLevel(), row.required);
        EXPECT_EQ(xp.ProgressedXPCurrentLevel(), row.progressed);
        EXPECT_EQ(xp.RemainingXPToNextLevel(), row.remaining);
        EXPECT_EQ(xp.maxLevel, 35);
    }
}

// An update must recompute from the new total, not just climb from the present level: 4000 is
// level 35, then 29 is level 1 with one point left.
TEST(XP_Levels_Calculator, SmallerTotalLowersTheLevelAgain) {
    XP_Levels_Calculator xp(4000);
    ASSERT_EQ(xp.level, 35);
    xp.UpdateCurrentLevelXP(29);
    EXPECT_EQ(xp.level, 1);
    EXPECT_EQ(xp.ReqCumXP_currentLevel, 30u);
    EXPECT_EQ(xp.RemainingXPToNextLevel(), 1u);
}

// The requirement follows 25 + 5 * level, and the static method doesn't clamp at level 35, so
// level 100 gives 525.
TEST(XP_Levels_Calculator, RequirementOfAnyLevel) {
    EXPECT_EQ(XP_Levels_Calculator::GetXPRequiredForCurrentLevel(1), 30u);
    EXPECT_EQ(XP_Levels_Calculator::GetXPRequiredForCurrentLevel(34), 195u);
    EXPECT_EQ(XP_Levels_Calculator::GetXPRequiredForCurrentLevel(100), 525u);
}

}  // namespace
