/*
 * Pins the six-shape board table and the ad-point rule that depends on player and board level. A
 * single record fetched by shape number is compared field by field, then against the separate
 * getters, so the two ways of reading the table can't drift apart. Other tests cover numbers
 * beyond the table and the independence of returned records from the manager.
 */
#include "core/catalog/BoardLevelManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct BoardCase {
    std::uint16_t shape;
    std::string name;
    std::uint8_t dimension;
    std::uint8_t level;
    std::vector<std::uint16_t> sizes;
};

TEST(BoardLevelManager, EveryShape) {
    const std::vector<BoardCase> cases = {
        {0, "CubeBoard", 3, 0, {54, 150}},     {1, "PyramideBoard", 3, 10, {36, 100}},
        {2, "RhombusBoard", 2, 5, {25}},       {3, "ShedBoard", 3, 15, {81}},
        {4, "SquareBoard", 2, 0, {9, 25, 49}}, {5, "TriangleBoard", 2, 5, {9, 25, 49}},
    };
    const BoardLevelManager boards;
    EXPECT_EQ(boards.GetTagsLength(), 6);
    for (const BoardCase& row : cases) {
        SCOPED_TRACE(row.name);
        const BoardLevelManager::BoardData data = boards.GetBoardData(row.shape);
        EXPECT_EQ(data.boardShapeTag, row.shape);
        EXPECT_EQ(data.dimention, row.dimension);
        EXPECT_EQ(data.levelToBeAvailable, row.level);
        EXPECT_EQ(data.boardSizes, row.sizes);
        EXPECT_EQ(boards.GetBoardDimention(row.shape), row.dimension);
        EXPECT_EQ(boards.GetBoardLevelToBeAvailable(row.shape), row.level);
        EXPECT_EQ(boards.GetBoardSizes(row.shape), row.sizes);
        EXPECT_EQ(boards.GetTagNameByValue(row.shape), row.name);
    }
}

TEST(BoardLevelManager, ValuesOutsideTheShapesGiveTheCube) {
    const BoardLevelManager boards;
    for (const std::uint16_t shape :
         {std::uint16_t{6}, std::uint16_t{1000}, BoardLevelManager::ShapeAllSearch}) {
        SCOPED_TRACE(shape);
        const BoardLevelManager::BoardData data = boards.GetBoardData(shape);
        EXPECT_EQ(data.boardShapeTag, 0);
        EXPECT_EQ(data.dimention, 3);
        EXPECT_EQ(data.levelToBeAvailable, 0);
        EXPECT_EQ(data.boardSizes, (std::vector<std::uint16_t>{54, 150}));
    }
    EXPECT_EQ(boards.GetTagNameByValue(BoardLevelManager::ShapeAllSearch), "???");
}

TEST(BoardLevelManager, EachCallGivesAFreshCopy) {
    const BoardLevelManager boards;
    BoardLevelManager::BoardData first = boards.GetBoardData(4);
    // Spoils the returned record in three ways; the later reads of shape 4 must still see 9, 25,
    // 49 and level 0.
    first.boardSizes[0] = 1;
    first.boardSizes.push_back(2);
    first.levelToBeAvailable = 99;
    EXPECT_EQ(boards.GetBoardSizes(4), (std::vector<std::uint16_t>{9, 25, 49}));
    EXPECT_EQ(boards.GetBoardLevelToBeAvailable(4), 0);
}

// The requirement is the level gap, floored at 0 and capped at 5. Player 11 on board 15 needs 4,
// player 9 on board 15 has a gap of 6 but needs 5, and player 35 needs nothing.
TEST(BoardLevelManager, AdsPointsRequired) {
    struct Case {
        std::uint8_t playerLevel;
        std::uint8_t boardLevel;
        std::uint8_t required;
    };
    const Case cases[] = {{3, 0, 0},   {0, 5, 5},   {4, 5, 1},  {0, 15, 5},  {9, 10, 1},
                          {10, 10, 0}, {35, 15, 0}, {9, 15, 5}, {10, 15, 5}, {11, 15, 4}};
    for (const Case& row : cases) {
        // The casts to int matter because a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << int{row.playerLevel} << " vs " << int{row.boardLevel});
        EXPECT_EQ(BoardLevelManager::GetAdsPointRequiredToPlay(row.playerLevel, row.boardLevel),
                  row.required);
    }
}

}  // namespace
