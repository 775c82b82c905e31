#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/match/geometry/Board.h"

namespace geometry {

// Names of every board, as "CubeBoard_54", in the catalogue's order (shape, then size).
const std::vector<std::string>& BoardNames();

// The board of that name, or nothing for a name that is not a board. Lands have edges one unit
// long; every board is centred on the origin, flat ones in the z = 0 plane facing the camera.
std::optional<Board> BuildBoard(std::string_view name);

}  // namespace geometry
