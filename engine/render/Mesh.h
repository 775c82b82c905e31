#pragma once
// Triangles in object space: positions, normals (for the light) and texture coordinates (0..1 from
// the lower left), indexed in threes, clockwise seen from the front as the engine's left-handed
// space has it (front faces look toward the camera).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec2 uv{0.0f};
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Indices in threes, each naming a vertex.
    bool IsValid() const;
    // A box of the size centred on the origin, with a face normal per side and the whole texture on
    // every face.
    static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
    // A flat quad in the x-y plane facing -z (toward a camera on the negative z axis).
    static Mesh Quad(const glm::vec2& size = glm::vec2(1.0f));
};

}  // namespace engine
