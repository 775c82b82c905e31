/*
 * Tracks which lines are taken and counts the drawn sides of each land, so that questions about
 * closing a land need no scan of its sides. Take is the only method that changes this state, and
 * it expects a free line, since it does not check.
 */
#include "server/match/LinePosition.h"

namespace server::match {

LinePosition::LinePosition(const BoardTopology& topology)
    : topology_(&topology),
      taken_(topology.LineCount(), 0),
      drawn_(topology.LandCount(), 0),
      freeLines_(topology.LineCount()) {}

int LinePosition::ClosingCount(std::uint16_t line) const {
    int count = 0;
    for (std::uint16_t land : topology_->LandsOf(line)) {
        if (land != BoardTopology::kNoLand && MissingSides(land) == 1) ++count;
    }
    return count;
}

bool LinePosition::IsSafe(std::uint16_t line) const {
    for (std::uint16_t land : topology_->LandsOf(line)) {
        // Missing two sides, the land would be left one short; missing one, it would close. Three
        // or more leaves at least two.
        if (land != BoardTopology::kNoLand && MissingSides(land) <= 2) return false;
    }
    return true;
}

std::uint16_t LinePosition::LastFreeLine(std::uint16_t land) const {
    for (std::uint16_t line : topology_->LinesOf(land)) {
        if (!IsTaken(line)) return line;
    }
    return 0;
}

int LinePosition::Take(std::uint16_t line, std::array<std::uint16_t, 2>& closed) {
    taken_[line] = 1;
    --freeLines_;
    int count = 0;
    for (std::uint16_t land : topology_->LandsOf(line)) {
        if (land == BoardTopology::kNoLand) continue;
        if (++drawn_[land] == topology_->SideCount(land)) closed[static_cast<std::size_t>(count++)] = land;
    }
    return count;
}

}  // namespace server::match
