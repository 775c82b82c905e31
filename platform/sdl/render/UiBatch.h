#pragma once
// The UI's triangles of one frame in draw order, cut into draws wherever the texture or the clip
// rectangle or blending changes, and drawn with one shader (texture times vertex colour).
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <epoxy/gl.h>

#include "platform/sdl/render/GlProgram.h"
#include "platform/sdl/render/UiVertex.h"

namespace sdlplatform {

// A scissor rectangle in frame pixels: x, y from the lower left, width, height.
using ClipRect = std::optional<glm::ivec4>;

// A rectangle in frame pixels, x0 < x1 and y0 < y1.
struct UiArea {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct UiOccluder {
    // Frame pixels, x0 < x1 and y0 < y1.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // It hides only vertices before this one (those drawn under it).
    std::uint32_t firstVertexAbove = 0;
};

struct UiDraw {
    GLuint texture = 0;
    ClipRect clip;
    // Off for opaque plain colours: the same pixels, and the rasteriser need not read the frame.
    bool blend = true;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

class UiBatch {
public:
    // Starts a frame's list.
    void Clear();
    // The vertex list new triangles go into, for a texture and a clip; `blend` false only for
    // triangles whose every fragment is opaque.
    std::vector<UiVertex>& Use(GLuint texture, const ClipRect& clip, bool blend = true);
    // Forgets everything added so far: what follows covers the whole frame with opaque colour.
    void Discard() {
        vertices_.clear();
        draws_.clear();
        occluders_.clear();
        coversFrame_ = true;
    }
    // Whether an opaque colour covers the whole frame under everything in the list (no clear needed).
    bool CoversFrame() const { return coversFrame_; }
    // What is added next is an opaque plain colour over this rectangle (frame pixels, clip applied).
    void AddOccluder(float x0, float y0, float x1, float y1);
    // Called once, after the last triangle: folds whole-frame shades into what lies under them, then
    // drops or cuts what the occluders hide (UiOcclusion), in that order (a shade cut around a
    // panel above it would no longer be a whole-frame shade). The factor for what is drawn before
    // the list.
    float Settle(GLuint solidTexture, glm::ivec2 framePixels);
    // Closes the list; counts are known after this.
    const std::vector<UiDraw>& Draws();
    const std::vector<UiVertex>& Vertices() const { return vertices_; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
    std::vector<UiOccluder> occluders_;
    bool coversFrame_ = false;
    // Kept between frames for their capacity: the list rewritten without what is hidden.
    std::vector<UiVertex> spare_;
    std::vector<UiArea> pieces_;
};

class UiBatchRenderer {
public:
    UiBatchRenderer() = default;
    ~UiBatchRenderer();
    UiBatchRenderer(const UiBatchRenderer&) = delete;
    UiBatchRenderer& operator=(const UiBatchRenderer&) = delete;

    // Draws of `solidTexture` (a white pixel) skip the texture.
    bool Init(bool es, GLuint solidTexture, std::string& error);
    // Into the bound frame buffer of `framePixels`, blended, without depth; only inside `area` (a
    // scissor rectangle) when one is given.
    void Draw(UiBatch& batch, glm::ivec2 framePixels, const ClipRect& area = std::nullopt);

private:
    GlProgram program_;
    GlProgram solid_;
    GLint frameUniform_ = -1;
    GLint solidFrameUniform_ = -1;
    GLuint solidTexture_ = 0;
    // Vertex buffers taken in turn, each kept at its largest size: writing one the rasteriser may
    // still read would make the driver wait for it or copy it into fresh memory every frame.
    struct VertexBuffer {
        GLuint vao = 0;
        GLuint vbo = 0;
        std::size_t capacity = 0;
    };
    static constexpr std::size_t kBuffersInTurn = 3;
    VertexBuffer buffers_[kBuffersInTurn];
    std::size_t nextBuffer_ = 0;
};

}  // namespace sdlplatform
