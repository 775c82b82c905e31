#pragma once
// Draws a mesh at its object's transform with a material, for every camera. Change `mesh` through
// `SetMesh` so the renderer knows to upload it again.
#include <cstdint>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    Material material;
    // The mesh is a closed solid, or a face only ever seen from its front: renderers may skip the
    // triangles turned away from the camera (those wound counter-clockwise as seen: Mesh::Box's faces
    // run clockwise seen from outside).
    bool backFacesHidden = false;

    const engine::Mesh& GetMesh() const { return mesh_; }
    void SetMesh(engine::Mesh mesh);
    // Grows with every SetMesh; renderers keep uploaded copies keyed by it.
    std::uint64_t MeshRevision() const { return revision_; }

private:
    engine::Mesh mesh_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
