#include "engine/render/MeshRenderer.h"

#include <atomic>

namespace engine {

void MeshRenderer::SetMesh(engine::Mesh mesh) {
    // Unique across the process, so a renderer's upload cache keyed by revision never confuses two
    // components (a freed component's address may be reused).
    static std::atomic<std::uint64_t> next{1};
    mesh_ = std::move(mesh);
    revision_ = next.fetch_add(1);
}

}  // namespace engine
