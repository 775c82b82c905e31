#pragma once
// The 3D pass of one camera: every shown mesh renderer with its material (colour, optional texture),
// lit by one directional light, depth tested. Meshes are uploaded once per mesh revision; uploads no
// frame used are freed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include <epoxy/gl.h>

#include "platform/sdl/render/GlProgram.h"
#include "platform/sdl/render/TextureCache.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace sdlplatform {

class MeshPass {
public:
    explicit MeshPass(TextureCache& textures) : textures_(textures) {}
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Init(bool es, std::string& error);
    // Into the bound frame buffer (its depth cleared by the caller).
    void Draw(engine::Engine& engine, const engine::Camera& camera);
    // Appends to `out` everything Draw reads for `camera` (its matrices and target, and each
    // renderer's mesh revision, world matrix and material), so equal records draw equal pixels.
    void Describe(engine::Engine& engine, const engine::Camera& camera, std::vector<double>& out);
    // Frees the uploads of meshes not drawn since the last call.
    void EndFrame();

private:
    struct Uploaded {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei count = 0;
        bool used = true;
    };

    TextureCache& textures_;
    GlProgram program_;
    GLint mvp_ = -1, normalMatrix_ = -1, colour_ = -1, textured_ = -1, lit_ = -1, light_ = -1;
    std::unordered_map<std::uint64_t, Uploaded> meshes_;
};

}  // namespace sdlplatform
