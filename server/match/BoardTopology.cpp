/*
 * Flattens the board into index tables, filled once here: two land slots per line and four line
 * slots per land, with unused land slots left at kNoLand.
 */
#include "server/match/BoardTopology.h"

namespace server::match {

BoardTopology::BoardTopology(const geometry::Board& board)
    : lineLands_(board.lines.size(), {kNoLand, kNoLand}),
      landLines_(4 * board.lands.size(), 0),
      landSides_(board.lands.size(), 0) {
    for (std::size_t line = 0; line < board.lines.size(); ++line) {
        const auto& lands = board.lines[line].lands;
        for (std::size_t k = 0; k < lands.size() && k < 2; ++k) lineLands_[line][k] = lands[k];
    }
    for (std::size_t land = 0; land < board.lands.size(); ++land) {
        const auto& lines = board.lands[land].lines;
        // The count tells LinesOf where to stop: a three-sided land 2 fills slots 8 to 10, and
        // slot 11 stays an unread 0.
        landSides_[land] = static_cast<std::uint8_t>(lines.size());
        for (std::size_t k = 0; k < lines.size() && k < 4; ++k) landLines_[4 * land + k] = lines[k];
    }
}

}  // namespace server::match
