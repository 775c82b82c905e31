#pragma once
// The 3D pass of one camera: every shown mesh renderer with its material (colour, optional texture),
// lit by one directional light, depth tested; blended only when the material is not opaque. Meshes are
// uploaded once per mesh revision; uploads no frame used are freed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>

#include "platform/sdl/render/GlProgram.h"
#include "platform/sdl/render/MeshBatches.h"
#include "platform/sdl/render/TextureCache.h"

namespace engine {
class Camera;
class Engine;
class MeshRenderer;
}  // namespace engine

namespace sdlplatform {

class MeshPass {
public:
    explicit MeshPass(TextureCache& textures) : textures_(textures) {}
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Init(bool es, std::string& error);
    // Into the bound frame buffer (its depth cleared by the caller); every colour times `shade`.
    void Draw(engine::Engine& engine, const engine::Camera& camera, float shade = 1.0f);
    // Appends to `out` everything Draw reads for `camera` (its matrices and target, and each
    // renderer's mesh revision, world matrix and material), so equal records draw equal pixels.
    void Describe(engine::Engine& engine, const engine::Camera& camera, std::vector<double>& out);
    // Frees the uploads of meshes not drawn since the last call.
    void EndFrame();
    // Draw calls the last Draw made.
    std::size_t LastDrawCount() const { return draws_; }

private:
    struct Uploaded {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei count = 0;
        bool used = true;
    };

    // A program for one kind of material (textured or not, lit or not) and its uniforms.
    struct Program {
        GlProgram program;
        GLint mvp = -1, normalMatrix = -1, colour = -1, flipV = -1, light = -1, texture = -1;
    };
    // Programs by kind: 1 lit, 2 textured.
    static std::size_t KindOf(bool textured, bool lit) { return (textured ? 2u : 0u) + (lit ? 1u : 0u); }
    // A renderer drawn on its own this frame.
    struct Plan {
        const engine::MeshRenderer* renderer = nullptr;
        ResolvedTexture texture;
        std::size_t kind = 0;
        bool blend = false;
        bool cull = false;
    };
    // The GL state the last draw left.
    struct State {
        const Program* program = nullptr;
        bool blending = false;
        bool culling = false;
        bool known = false;
    };

    TextureCache& textures_;
    Program programs_[4];
    std::unordered_map<std::uint64_t, Uploaded> meshes_;
    MeshBatches batches_;
    // Kept between frames for their capacity.
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<Plan> plans_;
    std::size_t draws_ = 0;

    // The renderer's mesh uploaded (once per revision) and marked used this frame.
    const Uploaded& UploadOf(const engine::MeshRenderer& renderer);
    static void Use(const Program& program, bool blend, bool cull, State& state);
    static void SetPlace(const Program& program, const glm::mat4& viewProjection, const glm::mat4& model,
                         bool lit);
};

}  // namespace sdlplatform
