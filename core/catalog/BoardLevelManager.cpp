/*
 * Answers questions about a board shape from one switch in GetBoardData; the other getters build
 * the full record there and return one field. The shape names go to the TagsHelperUshort base at
 * construction. A new shape needs an enumerator, a name in the constructor and a case in the
 * switch; without the case it gets the cube's record.
 */
#include "core/catalog/BoardLevelManager.h"

#include <algorithm>

using Shape = BoardLevelManager::BoardShapesTags;

BoardLevelManager::BoardLevelManager()
    : TagsHelperUshort({
          {"CubeBoard", Shape::CubeBoard},
          {"PyramideBoard", Shape::PyramideBoard},
          {"RhombusBoard", Shape::RhombusBoard},
          {"ShedBoard", Shape::ShedBoard},
          {"SquareBoard", Shape::SquareBoard},
          {"TriangleBoard", Shape::TriangleBoard},
      }) {}

BoardLevelManager::BoardData BoardLevelManager::GetBoardData(std::uint16_t boardShapeFromTag) const {
    // The enumeration has a fixed underlying type, so casting any 16-bit value is well defined;
    // one matching no case, such as ShapeAllSearch, falls out of the switch.
    switch (static_cast<Shape>(boardShapeFromTag)) {
        case Shape::PyramideBoard:
            return BoardData(boardShapeFromTag, 3, 10, {36, 100});
        case Shape::RhombusBoard:
            return BoardData(boardShapeFromTag, 2, 5, {25});
        case Shape::ShedBoard:
            return BoardData(boardShapeFromTag, 3, 15, {81});
        case Shape::SquareBoard:
            return BoardData(boardShapeFromTag, 2, 0, {9, 25, 49});
        case Shape::TriangleBoard:
            return BoardData(boardShapeFromTag, 2, 5, {9, 25, 49});
        case Shape::CubeBoard:
            break;
    }
    // The record carries the cube's tag, not the one passed in, so a caller can detect the
    // fallback by comparing boardShapeTag with its argument.
    return BoardData(static_cast<std::uint16_t>(Shape::CubeBoard), 3, 0, {54, 150});
}

std::uint8_t BoardLevelManager::GetBoardDimention(std::uint16_t boardShapeFromTag) const {
    return GetBoardData(boardShapeFromTag).dimention;
}

std::vector<std::uint16_t> BoardLevelManager::GetBoardSizes(std::uint16_t boardShapeFromTag) const {
    return GetBoardData(boardShapeFromTag).boardSizes;
}

std::uint8_t BoardLevelManager::GetBoardLevelToBeAvailable(std::uint16_t boardShapeFromTag) const {
    return GetBoardData(boardShapeFromTag).levelToBeAvailable;
}

std::uint8_t BoardLevelManager::GetAdsPointRequiredToPlay(std::uint8_t playerLevel,
                                                          std::uint8_t gameLevelToBeAvailable) {
    // Must precede the subtraction: level 12 against 10 would give -2, which becomes 254 as a byte
    // and then costs 5.
    if (playerLevel >= gameLevelToBeAvailable) {
        return 0;
    }
    // Level 8 for a board of level 10 costs 2; level 3 for one of level 15 has a gap of 12 and
    // costs 5.
    return std::min<std::uint8_t>(static_cast<std::uint8_t>(gameLevelToBeAvailable - playerLevel),
                                  MaxAdsPointsRequired);
}
