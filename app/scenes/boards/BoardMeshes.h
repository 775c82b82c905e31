#pragma once
// Meshes and placements of a board's pieces, from the shared board geometry: a land as a flat
// polygon facing out of the board (its value picture across it), a line as a thin bar between its
// two corners, lying just in front of the lands it borders.
#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/match/geometry/Board.h"
#include "engine/render/Mesh.h"

namespace board_meshes {

constexpr float kLineWidth = 0.075f;
// How far lines stand out in front of the lands.
constexpr float kLineLift = 0.03f;
// A line's collider, as fractions of the line's length (along it) and absolute (across it).
constexpr float kColliderLengthFraction = 0.8f;
constexpr float kColliderThickness = 0.3f;
// Half the side of a land's value picture, as a multiple of the radius of the circle inside the land.
constexpr float kPictureToInradius = 1.15f;

glm::vec3 ToGlm(geometry::Vec3 v);
// The centre of a land's corners.
glm::vec3 LandCentre(const geometry::Land& land);
// The land's normal pointing out of the board (toward the camera, -z, on flat boards).
glm::vec3 LandOutward(const geometry::Land& land, bool solid);
// A polygon in board space around the land's centre (the mesh is centred on it).
engine::Mesh LandMesh(const geometry::Board& board, std::size_t landIndex);

struct LinePlacement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float length = 1.0f;
};
// The bar's centre and a rotation that lays +x along the line and +z into the board.
LinePlacement PlaceLine(const geometry::Board& board, const geometry::Line& line);

}  // namespace board_meshes
