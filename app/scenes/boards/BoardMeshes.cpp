#include "app/scenes/boards/BoardMeshes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace board_meshes {

glm::vec3 ToGlm(geometry::Vec3 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

glm::vec3 LandCentre(const geometry::Land& land) {
    glm::vec3 sum(0.0f);
    for (const geometry::Vec3& corner : land.corners) sum += ToGlm(corner);
    return sum / static_cast<float>(std::max<std::size_t>(land.corners.size(), 1));
}

glm::vec3 LandOutward(const geometry::Land& land, bool solid) {
    if (!solid || land.corners.size() < 3) return {0.0f, 0.0f, -1.0f};
    const glm::vec3 a = ToGlm(land.corners[0]);
    const glm::vec3 b = ToGlm(land.corners[1]);
    const glm::vec3 c = ToGlm(land.corners[2]);
    glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    // Solid boards are centred on the origin: outward points away from it.
    if (glm::dot(normal, LandCentre(land)) < 0.0f) normal = -normal;
    return normal;
}

namespace {

// What is up on the screen when the land's face is shown: the board's up on flat boards, else the
// up of the rotation of a face the land's lines belong to.
glm::vec3 ScreenUpOf(const geometry::Board& board, const geometry::Land& land) {
    if (!board.solid) return {0.0f, 1.0f, 0.0f};
    for (const std::uint16_t lineIndex : land.lines) {
        const geometry::Line& line = board.lines[lineIndex];
        if (!line.group || board.groups[*line.group].name.rfind("Face", 0) != 0) continue;
        return ToGlm(geometry::RotateBack(board.groups[*line.group].rotation, {0, 1, 0}));
    }
    return ToGlm(land.corners.back()) - ToGlm(land.corners[0]);
}

}  // namespace

engine::Mesh LandMesh(const geometry::Board& board, std::size_t landIndex) {
    const geometry::Land& land = board.lands[landIndex];
    engine::Mesh mesh;
    const glm::vec3 centre = LandCentre(land);
    const glm::vec3 normal = LandOutward(land, board.solid);
    // The picture's frame: upright as the player sees the land's face, in the land's plane.
    glm::vec3 up = ScreenUpOf(board, land);
    up = up - normal * glm::dot(up, normal);
    if (glm::length(up) < 1e-4f) up = ToGlm(land.corners.back()) - ToGlm(land.corners[0]);
    up = glm::normalize(up);
    // Left-handed: with the normal toward the viewer (-z) and up +y, right is +x.
    const glm::vec3 right = glm::normalize(glm::cross(normal, up));
    // The picture is centred on the land and sized by the largest circle inside it, so the value's
    // digits stay inside triangles as well as squares; beyond the picture its edge colour goes on.
    float inradius = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < land.corners.size(); ++k) {
        const glm::vec3 a = ToGlm(land.corners[k]);
        const glm::vec3 b = ToGlm(land.corners[(k + 1) % land.corners.size()]);
        const glm::vec3 edge = glm::normalize(b - a);
        const glm::vec3 toCentre = centre - a;
        inradius = std::min(inradius, glm::length(toCentre - edge * glm::dot(toCentre, edge)));
    }
    const float extent = std::max(inradius * kPictureToInradius, 1e-3f);
    mesh.vertices.push_back({glm::vec3(0.0f), normal, {0.5f, 0.5f}});
    for (const geometry::Vec3& corner : land.corners) {
        const glm::vec3 d = ToGlm(corner) - centre;
        const glm::vec2 uv{0.5f + 0.5f * glm::dot(d, right) / extent, 0.5f + 0.5f * glm::dot(d, up) / extent};
        mesh.vertices.push_back({d, normal, uv});
    }
    const auto count = static_cast<std::uint32_t>(land.corners.size());
    // Wound as Mesh::Box's faces are, seen from outside: back faces can be culled.
    const bool reversed =
        count >= 2 &&
        glm::dot(glm::cross(mesh.vertices[1].position, mesh.vertices[2].position), normal) < 0.0f;
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t a = 1u + k, b = 1u + (k + 1) % count;
        mesh.indices.insert(mesh.indices.end(), {0u, reversed ? b : a, reversed ? a : b});
    }
    return mesh;
}

LinePlacement PlaceLine(const geometry::Board& board, const geometry::Line& line) {
    const glm::vec3 from = ToGlm(line.from);
    const glm::vec3 to = ToGlm(line.to);
    glm::vec3 outward(0.0f);
    for (const std::uint16_t landIndex : line.lands) {
        if (landIndex < board.lands.size()) outward += LandOutward(board.lands[landIndex], board.solid);
    }
    if (glm::length(outward) < 1e-4f) outward = {0.0f, 0.0f, -1.0f};
    outward = glm::normalize(outward);
    LinePlacement placement;
    placement.length = glm::length(to - from);
    placement.position = (from + to) * 0.5f + outward * kLineLift;
    const glm::vec3 x = glm::normalize(to - from);
    glm::vec3 z = -outward;
    z = glm::normalize(z - x * glm::dot(z, x));
    const glm::vec3 y = glm::cross(z, x);
    placement.rotation = glm::quat_cast(glm::mat3(x, y, z));
    return placement;
}

}  // namespace board_meshes
