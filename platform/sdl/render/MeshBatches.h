#pragma once
// Opaque meshes under one root object that share a program, a texture and face culling, drawn as
// one mesh: each member's vertices placed in the root's space with its material's colour. A board of
// a few hundred lines and lands is then a handful of draws for the software rasteriser, each of which
// costs it setup on every tile. A batch is made again when its members, their meshes or their places
// under the root change; a member's colour change only rewrites that member's vertices. Frames
// with no change allocate nothing.
//
// Needs the current GL context while it lives.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include <epoxy/gl.h>

#include "engine/ui/Color.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace sdlplatform {

// The attribute locations of the mesh programs; the colour is set to white for meshes drawn alone.
inline constexpr GLuint kMeshColourAttribute = 3;

class MeshBatches {
public:
    struct Key {
        const engine::Transform* root = nullptr;
        std::size_t kind = 0;
        GLuint texture = 0;
        bool flipV = false;
        bool cull = false;
        bool operator==(const Key&) const = default;
    };
    struct Batch {
        Key key;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei count = 0;
    };

    MeshBatches() = default;
    ~MeshBatches();
    MeshBatches(const MeshBatches&) = delete;
    MeshBatches& operator=(const MeshBatches&) = delete;

    // Starts a frame's collection.
    void Begin();
    // Takes `renderer` (opaque, its mesh valid) into the batch of its root object, `kind`, texture
    // and culling, with its colour.
    void Add(const engine::MeshRenderer& renderer, std::size_t kind, GLuint texture, bool flipV, bool cull,
             const engine::Color& colour);
    // The object every transform of `renderer`'s object hangs from.
    static const engine::Transform& RootOf(const engine::MeshRenderer& renderer);
    // Brings every batch's buffers up to date; batches with no member this frame are freed.
    void Upload();
    const std::vector<Batch*>& Batches() const { return drawn_; }

private:
    struct Member {
        const engine::MeshRenderer* renderer = nullptr;
        std::uint64_t revision = 0;
        // The renderer's object in the root's space.
        glm::mat4 local{1.0f};
        engine::Color colour;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
    };
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        std::uint8_t colour[4];
    };
    struct Entry {
        Batch batch;
        std::vector<Member> members;
        std::vector<Member> incoming;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        bool used = false;
    };

    void Rebuild(Entry& entry);
    static void Colour(Vertex& vertex, const engine::Color& colour);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Batch*> drawn_;
};

}  // namespace sdlplatform
