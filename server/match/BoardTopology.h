#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/match/geometry/Board.h"

namespace server::match {

// Which lands each line borders and which lines bound each land, in a compact form for the rules
// and the robot.
class BoardTopology {
public:
    static constexpr std::uint16_t kNoLand = 0xFFFF;

    explicit BoardTopology(const geometry::Board& board);

    std::size_t LineCount() const { return lineLands_.size(); }
    std::size_t LandCount() const { return landSides_.size(); }
    // Up to two lands; kNoLand fills the second place on a flat board's rim.
    const std::array<std::uint16_t, 2>& LandsOf(std::uint16_t line) const { return lineLands_[line]; }
    std::span<const std::uint16_t> LinesOf(std::uint16_t land) const {
        return {landLines_.data() + 4 * static_cast<std::size_t>(land), landSides_[land]};
    }
    std::uint8_t SideCount(std::uint16_t land) const { return landSides_[land]; }

private:
    std::vector<std::array<std::uint16_t, 2>> lineLands_;
    std::vector<std::uint16_t> landLines_;  // four slots per land
    std::vector<std::uint8_t> landSides_;
};

}  // namespace server::match
