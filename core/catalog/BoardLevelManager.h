#pragma once
// The table of board shapes: each shape's dimension, the level from which it can be played without
// ads points, and the sizes (land counts) it comes in, in size-index order. Compiled in; the names
// of the shapes are also the first half of the board scene names ("CubeBoard_54").
#include <cstdint>
#include <utility>
#include <vector>

#include "core/net/wire/TagsHelperUshort.h"

class BoardLevelManager : public TagsHelperUshort {
public:
    enum class BoardShapesTags : std::uint16_t {
        CubeBoard = 0,
        PyramideBoard = 1,
        RhombusBoard = 2,
        ShedBoard = 3,
        SquareBoard = 4,
        TriangleBoard = 5,
    };

    // A record owned by whoever asked for it.
    struct BoardData {
        BoardData(std::uint16_t shape, std::uint8_t dimension, std::uint8_t level,
                  std::vector<std::uint16_t> sizes)
            : boardShapeTag(shape),
              dimention(dimension),
              levelToBeAvailable(level),
              boardSizes(std::move(sizes)) {}

        std::uint16_t boardShapeTag;
        std::uint8_t dimention;  // 2 flat, 3 solid
        std::uint8_t levelToBeAvailable;
        std::vector<std::uint16_t> boardSizes;
    };

    // "Any" in a room search.
    static constexpr std::uint16_t ShapeAllSearch = 65535;
    static constexpr std::uint8_t SizeAllSearchIndx = 255;
    // The most ads points a locked board ever costs.
    static constexpr std::uint8_t MaxAdsPointsRequired = 5;

    BoardLevelManager();

    // A fresh record for the shape; a value that is no shape gives the cube's record.
    BoardData GetBoardData(std::uint16_t boardShapeFromTag) const;
    std::uint8_t GetBoardDimention(std::uint16_t boardShapeFromTag) const;
    std::vector<std::uint16_t> GetBoardSizes(std::uint16_t boardShapeFromTag) const;
    std::uint8_t GetBoardLevelToBeAvailable(std::uint16_t boardShapeFromTag) const;
    // 0 when the player's level has reached the board's, else the level gap capped at 5.
    static std::uint8_t GetAdsPointRequiredToPlay(std::uint8_t playerLevel,
                                                  std::uint8_t gameLevelToBeAvailable);
};
