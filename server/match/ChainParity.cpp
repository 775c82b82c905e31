/*
 * Judges the endgame from a position without changing it: one function counts the long chains by
 * flood fill, and the other turns a chain count into a yes or no by parity alone.
 */
#include "server/match/ChainParity.h"

namespace server::match {

int LongChainCount(const LinePosition& position, std::vector<std::uint16_t>& scratch) {
    const BoardTopology& topology = position.Topology();
    const auto landCount = static_cast<std::uint16_t>(topology.LandCount());
    std::vector<std::uint8_t> seen(landCount, 0);
    int chains = 0;
    for (std::uint16_t start = 0; start < landCount; ++start) {
        if (seen[start] || position.MissingSides(start) != 2) continue;
        // The caller's scratch serves as the stack; its old contents are lost.
        scratch.assign(1, start);
        seen[start] = 1;
        int lands = 0;
        bool leadsOut = false;  // a free line ends on the rim or on a land not missing two sides
        while (!scratch.empty()) {
            const std::uint16_t land = scratch.back();
            scratch.pop_back();
            ++lands;
            for (std::uint16_t line : topology.LinesOf(land)) {
                if (position.IsTaken(line)) continue;
                const auto& ends = topology.LandsOf(line);
                const std::uint16_t other = ends[0] == land ? ends[1] : ends[0];
                if (other == BoardTopology::kNoLand || position.MissingSides(other) != 2) {
                    leadsOut = true;
                } else if (!seen[other]) {
                    // Marked when pushed, not when popped, so a land reached twice is counted
                    // once.
                    seen[other] = 1;
                    scratch.push_back(other);
                }
            }
        }
        // A closed loop of four lands never sets leadsOut and is passed over; an open run of two
        // is too short.
        if (leadsOut && lands >= 3) ++chains;
    }
    return chains;
}

bool MoverControls(const LinePosition& position, int longChains) {
    const BoardTopology& topology = position.Topology();
    int openLands = 0;
    for (std::uint16_t land = 0; land < topology.LandCount(); ++land) {
        if (position.MissingSides(land) > 0) ++openLands;
    }
    const auto freeLines = static_cast<int>(position.FreeLineCount());
    // With 12 free lines, 9 open lands and 2 long chains, 2 - 4 = -2 is even, so the mover
    // controls; a third chain would flip that.
    return ((longChains - (freeLines - openLands + 1)) & 1) == 0;
}

}  // namespace server::match
