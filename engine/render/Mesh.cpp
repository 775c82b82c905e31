#include "engine/render/Mesh.h"

#include <array>

namespace engine {

bool Mesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) return false;
    }
    return true;
}

Mesh Mesh::Box(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 normal, right, up;
    };
    // Each face seen from outside: right and up span it, so (right, up, normal) is left-handed and
    // the corners below run clockwise as seen from the front.
    const std::array<Face, 6> faces{{
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, toward a camera on -z
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    }};
    Mesh mesh;
    for (const Face& face : faces) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const glm::vec3 centre = face.normal * h;
        const glm::vec3 right = face.right * h;
        const glm::vec3 up = face.up * h;
        mesh.vertices.push_back({centre - right - up, face.normal, {0, 0}});
        mesh.vertices.push_back({centre - right + up, face.normal, {0, 1}});
        mesh.vertices.push_back({centre + right + up, face.normal, {1, 1}});
        mesh.vertices.push_back({centre + right - up, face.normal, {1, 0}});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
    return mesh;
}

Mesh Mesh::Quad(const glm::vec2& size) {
    const glm::vec2 h = size * 0.5f;
    Mesh mesh;
    const glm::vec3 n{0, 0, -1};
    mesh.vertices = {{{-h.x, -h.y, 0}, n, {0, 0}},
                     {{-h.x, h.y, 0}, n, {0, 1}},
                     {{h.x, h.y, 0}, n, {1, 1}},
                     {{h.x, -h.y, 0}, n, {1, 0}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace engine
