/*
 * Collects the UI's triangles into one vertex list, split into draws by texture, clip and
 * blending, and sends them to GL. Use hands out the list for appending, Settle removes hidden work
 * once everything is added, and the renderer uploads the vertices in one go and issues the draws
 * in order. A draw stores only where it starts; its count follows from where the next one starts,
 * so vertices must be appended at the end, right after the Use call they belong to.
 */
#include "platform/sdl/render/UiBatch.h"

#include "platform/sdl/render/UiOcclusion.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace sdlplatform {
namespace {

// Positions arrive in frame pixels from the lower left corner and are mapped to -1..1: in a frame
// 800 wide, x 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_frame;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_frame * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

// Plain colours skip the texture: the software rasteriser's time goes into fragments.
const char* kSolidFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

}  // namespace

void UiBatch::Clear() {
    vertices_.clear();
    draws_.clear();
    occluders_.clear();
    coversFrame_ = false;
}

void UiBatch::AddOccluder(float x0, float y0, float x1, float y1) {
    // The current vertex count marks what lies below, so this must be called before the occluder's
    // own triangles are added, or it would count them as hidden by itself. Empty rectangles are
    // ignored.
    if (x0 < x1 && y0 < y1)
        occluders_.push_back(UiOccluder{x0, y0, x1, y1, static_cast<std::uint32_t>(vertices_.size())});
}

float UiBatch::Settle(GLuint solidTexture, glm::ivec2 framePixels) {
    // Draws() is called here to fill in the counts, which are still zero or out of date while
    // triangles are being added.
    const float under = UiOcclusion::FoldShades(vertices_, Draws(), solidTexture, framePixels);
    UiOcclusion::HideCovered(vertices_, draws_, occluders_, solidTexture, spare_, pieces_);
    return under;
}

std::vector<UiVertex>& UiBatch::Use(GLuint texture, const ClipRect& clip, bool blend) {
    // A draw nothing was added to gives way.
    if (!draws_.empty() && draws_.back().first == vertices_.size()) draws_.pop_back();
    if (draws_.empty() || draws_.back().texture != texture || draws_.back().clip != clip ||
        draws_.back().blend != blend) {
        draws_.push_back(UiDraw{texture, clip, blend, static_cast<std::uint32_t>(vertices_.size()), 0});
    }
    return vertices_;
}

const std::vector<UiDraw>& UiBatch::Draws() {
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        // With two draws starting at 0 and 6 and 18 vertices in all, the counts are 6 and 12.
        // Working them out afresh makes repeated calls harmless, also after Settle has rewritten
        // the list.
        const std::size_t end = i + 1 < draws_.size() ? draws_[i + 1].first : vertices_.size();
        draws_[i].count = static_cast<std::uint32_t>(end - draws_[i].first);
    }
    return draws_;
}

UiBatchRenderer::~UiBatchRenderer() {
    for (VertexBuffer& buffer : buffers_) {
        if (buffer.vbo != 0) glDeleteBuffers(1, &buffer.vbo);
        if (buffer.vao != 0) glDeleteVertexArrays(1, &buffer.vao);
    }
}

bool UiBatchRenderer::Init(bool es, GLuint solidTexture, std::string& error) {
    if (!program_.Build(kVertex, kFragment, es, error) || !solid_.Build(kVertex, kSolidFragment, es, error))
        return false;
    frameUniform_ = program_.Uniform("u_frame");
    solidFrameUniform_ = solid_.Uniform("u_frame");
    solidTexture_ = solidTexture;
    for (VertexBuffer& buffer : buffers_) {
        glGenVertexArrays(1, &buffer.vao);
        glGenBuffers(1, &buffer.vbo);
        // The vertex array remembers the attribute layout and the buffer each attribute reads
        // from, so Draw only has to bind it.
        glBindVertexArray(buffer.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UiVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UiVertex, u)));
        glEnableVertexAttribArray(2);
        // Colour bytes are normalised, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    }
    glBindVertexArray(0);
    return true;
}

namespace {

// The scissor of a draw: its clip cut by the area drawn; empty (zero size) when they do not meet.
ClipRect Within(const ClipRect& clip, const ClipRect& area) {
    // A missing rectangle means no limit, so the other one decides alone; when both are missing
    // the result is missing too.
    if (!area) return clip;
    if (!clip) return area;
    const int x0 = std::max((*clip)[0], (*area)[0]), y0 = std::max((*clip)[1], (*area)[1]);
    const int x1 = std::min((*clip)[0] + (*clip)[2], (*area)[0] + (*area)[2]);
    const int y1 = std::min((*clip)[1] + (*clip)[3], (*area)[1] + (*area)[3]);
    // Clip {10, 0, 50, 20} and area {40, 5, 100, 100} give {40, 5, 20, 15}. Without the clamp,
    // rectangles that do not meet would give negative sizes, which glScissor rejects.
    return glm::ivec4(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace

void UiBatchRenderer::Draw(UiBatch& batch, glm::ivec2 framePixels, const ClipRect& area) {
    const std::vector<UiDraw>& draws = batch.Draws();
    const std::vector<UiVertex>& vertices = batch.Vertices();
    if (draws.empty() || vertices.empty()) return;
    // Uniform values belong to a program, so each of the two needs the frame size set while it is
    // in use.
    glUseProgram(solid_.Id());
    glUniform2f(solidFrameUniform_, static_cast<float>(framePixels.x), static_cast<float>(framePixels.y));
    glUseProgram(program_.Id());
    glUniform2f(frameUniform_, static_cast<float>(framePixels.x), static_cast<float>(framePixels.y));
    glUniform1i(program_.Uniform("u_texture"), 0);
    GLuint current = program_.Id();
    glActiveTexture(GL_TEXTURE0);
    VertexBuffer& buffer = buffers_[nextBuffer_];
    nextBuffer_ = (nextBuffer_ + 1) % kBuffersInTurn;
    glBindVertexArray(buffer.vao);
    // Binding the vertex array does not restore the GL_ARRAY_BUFFER binding, which the uploads
    // below write through.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
    const std::size_t bytes = vertices.size() * sizeof(UiVertex);
    if (bytes > buffer.capacity) {
        // Storage grows to powers of two from 64 KiB: 100000 bytes get 131072, so a slowly growing
        // UI seldom reallocates.
        buffer.capacity = std::bit_ceil(std::max<std::size_t>(bytes, 64 * 1024));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Mirrors the GL state set just above, so blending is switched only where neighbouring draws
    // differ.
    bool blending = true;
    for (const UiDraw& draw : draws) {
        if (draw.count == 0) continue;
        if (draw.blend != blending) {
            blending = draw.blend;
            if (blending) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
        }
        const ClipRect scissor = Within(draw.clip, area);
        if (scissor) {
            if ((*scissor)[2] == 0 || (*scissor)[3] == 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor((*scissor)[0], (*scissor)[1], (*scissor)[2], (*scissor)[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The white pixel would multiply by one, so its draws use the shader without a texture
        // lookup and need no texture bound.
        const GLuint wanted = draw.texture == solidTexture_ ? solid_.Id() : program_.Id();
        if (wanted != current) {
            glUseProgram(wanted);
            current = wanted;
        }
        if (wanted == program_.Id()) glBindTexture(GL_TEXTURE_2D, draw.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first), static_cast<GLsizei>(draw.count));
    }
    // A scissor left on would also cut later clears and draws to the last rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace sdlplatform
