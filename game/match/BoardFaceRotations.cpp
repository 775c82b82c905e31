/*
 * Finds the fixed rotation for a named face or edge of the three solid boards. KindOf reduces a
 * board object's name to a kind, Rotation uses that kind to choose a table, and Find scans the
 * table for the group name. A miss gives an empty result at either step, and an empty kind makes
 * Rotation return nothing, so the two calls can be chained without a test between them.
 */
#include "game/match/BoardFaceRotations.h"

#include <array>
#include <span>

namespace board_faces {
namespace {

struct Entry {
    std::string_view name;
    glm::vec3 rotation;
};

// The tilt axis follows the y turn: at y 0 or 180 a tilted edge leans in x, at 90 or 270 in z, as
// Edge9 to Edge12 show.
constexpr std::array kCube{
    Entry{"Face1", {0, 0, 0}},    Entry{"Face2", {0, 90, 0}},     Entry{"Face3", {0, 180, 0}},
    Entry{"Face4", {0, 270, 0}},  Entry{"Face5", {270, 0, 0}},    Entry{"Face6", {90, 0, 0}},
    Entry{"Edge1", {0, 45, 0}},   Entry{"Edge2", {0, 135, 0}},    Entry{"Edge3", {0, 225, 0}},
    Entry{"Edge4", {0, 315, 0}},  Entry{"Edge5", {-35, 0, 0}},    Entry{"Edge6", {0, 90, -35}},
    Entry{"Edge7", {35, 180, 0}}, Entry{"Edge8", {0, 270, 35}},   Entry{"Edge9", {45, 0, 0}},
    Entry{"Edge10", {0, 90, 45}}, Entry{"Edge11", {-45, 180, 0}}, Entry{"Edge12", {0, 270, -45}},
};

// Face1 to Face3 stand 120 degrees apart, with Edge1 to Edge3 halfway between them. Edge4 and
// Edge6 mirror each other: 67.79 + 292.21 = 360, and z changes sign.
constexpr std::array kPyramid{
    Entry{"Face1", {0, 60, 0}},    Entry{"Face2", {0, 180, 0}},
    Entry{"Face3", {0, 300, 0}},   Entry{"Face4", {110, 0, 0}},
    Entry{"Edge1", {0, 0, 0}},     Entry{"Edge2", {0, 120, 0}},
    Entry{"Edge3", {0, 240, 0}},   Entry{"Edge4", {20.71f, 67.79f, 40.89f}},
    Entry{"Edge5", {-45, 180, 0}}, Entry{"Edge6", {20.71f, 292.21f, -40.89f}},
};

// Edge13 to Edge16 place one angle in four quadrants: 49.11, 180 - 49.11, 180 + 49.11 and 360 -
// 49.11.
constexpr std::array kShed{
    Entry{"Face1", {0, 0, 0}},
    Entry{"Face2", {0, 90, 0}},
    Entry{"Face3", {0, 180, 0}},
    Entry{"Face4", {0, 270, 0}},
    Entry{"Face5", {90, 0, 0}},
    Entry{"Face6", {-45, 0, 0}},
    Entry{"Face7", {0, 90, -45}},
    Entry{"Face8", {45, 180, 0}},
    Entry{"Face9", {0, 270, 45}},
    Entry{"Edge1", {0, 45, 0}},
    Entry{"Edge2", {0, 135, 0}},
    Entry{"Edge3", {0, 225, 0}},
    Entry{"Edge4", {0, 315, 0}},
    Entry{"Edge5", {45, 0, 0}},
    Entry{"Edge6", {0, 90, 45}},
    Entry{"Edge7", {-45, 180, 0}},
    Entry{"Edge8", {0, 270, -45}},
    Entry{"Edge9", {-23, 0, 0}},
    Entry{"Edge10", {0, 90, -23}},
    Entry{"Edge11", {23, 180, 0}},
    Entry{"Edge12", {0, 270, 23}},
    Entry{"Edge13", {-20.71f, 49.11f, -22.21f}},
    Entry{"Edge14", {20.71f, 130.89f, -22.21f}},
    Entry{"Edge15", {20.71f, 229.11f, 22.21f}},
    Entry{"Edge16", {-20.71f, 310.89f, 22.21f}},
};

// The whole name must match, so "Edge1" never picks "Edge10".
std::optional<glm::vec3> Find(std::span<const Entry> entries, std::string_view name) {
    for (const Entry& entry : entries) {
        if (entry.name == name) return entry.rotation;
    }
    return std::nullopt;
}

}  // namespace

// A substring is enough: "CubeBoard_2" gives "CubeBoard". The result views a literal, not the
// argument, so it outlives the name passed in.
std::string_view KindOf(std::string_view boardObjectName) {
    for (std::string_view kind : {"CubeBoard", "PyramideBoard", "ShedBoard"}) {
        if (boardObjectName.find(kind) != std::string_view::npos) return kind;
    }
    return {};
}

std::optional<glm::vec3> Rotation(std::string_view boardKind, std::string_view groupName) {
    if (boardKind == "CubeBoard") return Find(kCube, groupName);
    if (boardKind == "PyramideBoard") return Find(kPyramid, groupName);
    if (boardKind == "ShedBoard") return Find(kShed, groupName);
    return std::nullopt;
}

}  // namespace board_faces
