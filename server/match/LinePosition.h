#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "server/match/BoardTopology.h"

namespace server::match {

// The lines taken so far and how many sides of each land are drawn. The topology must outlive it.
class LinePosition {
public:
    explicit LinePosition(const BoardTopology& topology);

    const BoardTopology& Topology() const { return *topology_; }
    bool IsTaken(std::uint16_t line) const { return taken_[line] != 0; }
    std::size_t FreeLineCount() const { return freeLines_; }
    bool IsFull() const { return freeLines_ == 0; }
    std::uint8_t MissingSides(std::uint16_t land) const {
        return static_cast<std::uint8_t>(topology_->SideCount(land) - drawn_[land]);
    }
    // How many lands (0 to 2) taking this free line would close.
    int ClosingCount(std::uint16_t line) const;
    // Closes nothing and leaves no land one line short of closing.
    bool IsSafe(std::uint16_t line) const;
    // The one free line of a land missing exactly one side.
    std::uint16_t LastFreeLine(std::uint16_t land) const;

    // Takes a free line; the lands it closed go to `closed`, and their number is returned.
    int Take(std::uint16_t line, std::array<std::uint16_t, 2>& closed);

private:
    const BoardTopology* topology_;
    std::vector<std::uint8_t> taken_;
    std::vector<std::uint8_t> drawn_;
    std::size_t freeLines_;
};

}  // namespace server::match
