#pragma once
// The board rotations that show each face and edge of the solid boards square to the camera, by
// board kind ("CubeBoard", "PyramideBoard", "ShedBoard") and group name ("Face1", "Edge3", ...).
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace board_faces {

// The kind a board object's name names (tested in the order cube, pyramid, shed); empty for flat boards.
std::string_view KindOf(std::string_view boardObjectName);
// Euler angles in degrees; nothing for a name without an entry on that kind of board.
std::optional<glm::vec3> Rotation(std::string_view boardKind, std::string_view groupName);

}  // namespace board_faces
