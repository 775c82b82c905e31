#pragma once
// An offscreen frame buffer: an RGBA colour texture (sampled by raw images showing it) and a depth
// buffer. Its rows run from the bottom, as GL draws them.
#include <glm/vec2.hpp>

#include <epoxy/gl.h>

namespace sdlplatform {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers at `size`; false when GL refuses the frame buffer.
    bool Resize(glm::ivec2 size);
    glm::ivec2 Size() const { return size_; }
    GLuint Framebuffer() const { return framebuffer_; }
    GLuint ColourTexture() const { return colour_; }
    void Bind() const;

private:
    void Release();

    glm::ivec2 size_{0, 0};
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};

}  // namespace sdlplatform
