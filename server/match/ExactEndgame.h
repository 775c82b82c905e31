#pragma once

#include <cstdint>
#include <vector>

#include "server/match/PositionAnalysis.h"

namespace server::match {

// Perfect play once few lines are left: every order of the free lines is valued (own lands minus
// the other player's from here on), each set of drawn lines once.
class ExactEndgame {
public:
    static constexpr std::size_t kMaxFreeLines = 16;

    // The position must have between 1 and kMaxFreeLines free lines.
    ExactEndgame(const LinePosition& position, LandValuesView values);

    // The best line for the player to move once the lines in `drawn` (bits over FreeLines()) are
    // drawn as well.
    std::uint16_t BestLine(std::uint32_t drawn);
    std::uint32_t BitOf(std::uint16_t line) const;

private:
    // The value closed by drawing free line `k` after `drawn`, and whether it closed anything.
    int Gain(std::size_t k, std::uint32_t drawn, bool& closes) const;
    int Value(std::uint32_t drawn);
    // The score difference, for the player drawing it, of drawing free line `k` (not in `drawn`)
    // after `drawn`: a line that closes a land keeps the turn, any other hands it over.
    int MoveValue(std::size_t k, std::uint32_t drawn);

    std::vector<std::uint16_t> freeLines_;
    // For each free line, its lands: their free lines as bits and their values.
    struct Side {
        std::uint32_t landLines = 0;
        int value = 0;
    };
    std::vector<std::array<Side, 2>> sides_;
    std::vector<std::uint8_t> sideCount_;
    std::vector<std::int16_t> memo_;
    std::uint32_t all_ = 0;
};

}  // namespace server::match
