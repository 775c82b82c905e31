#pragma once

#include <cstdint>
#include <vector>

#include "server/match/LinePosition.h"

namespace server::match {

// Who ends up in control of the long chains. Every line that closes nothing ends a turn and every
// land is closed by one line (two lands closed by one line make a double cross), so from a position
// with F free lines and U open lands the player to move draws the last line when F - U + D is
// even, D being the double crosses still to come. The player in control hands back the end of
// every long chain but the last, a double cross each, and draws the last line; so the player to
// move comes out in control when the number of long chains has the parity of F - U + 1.

// Long chains as the board stands: runs of three or more lands missing two sides each, joined by
// their free lines, with a free line leading out of the run. Closed loops change no parity and
// are not counted.
int LongChainCount(const LinePosition& position, std::vector<std::uint16_t>& scratch);
// True if the player to move, with this many long chains on the board, comes out in control.
bool MoverControls(const LinePosition& position, int longChains);

}  // namespace server::match
