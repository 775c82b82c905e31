#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/match/geometry/EulerRotation.h"
#include "core/match/geometry/Vec3.h"

namespace geometry {

// One land: its corners in order around it (seen from outside the board, all lands of a board
// wind the same way) and its lines, line k running from corner k to corner k + 1.
struct Land {
    std::vector<Vec3> corners;
    std::vector<std::uint16_t> lines;
};

// One line: a segment between two corners, the lands it borders (one on a flat board's rim, else
// two) and, on solid boards, the index of its face or edge group in Board::groups.
struct Line {
    Vec3 from;
    Vec3 to;
    std::vector<std::uint16_t> lands;
    std::optional<std::uint16_t> group;
};

// A face ("Face1".."FaceN") or edge ("Edge1".."EdgeN") of a solid board and the board rotation
// that turns it square to the camera.
struct Group {
    std::string name;
    EulerRotation rotation;
};

// Land i and line i are the numbers the client and the server share.
struct Board {
    std::string name;
    bool solid = false;
    std::vector<Land> lands;
    std::vector<Line> lines;
    std::vector<Group> groups;  // empty on flat boards
};

}  // namespace geometry
