/*
 * Measures how far a new UI batch differs from the last one stored, as a single pixel rectangle.
 * Keep copies the draws and vertices, and ChangedArea compares a later batch with that copy
 * triangle by triangle. ChangedArea changes nothing itself, so the copy stays the reference until
 * Keep runs again.
 */
#include "platform/sdl/render/LastDrawnBatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sdlplatform {
namespace {

bool SameVertex(const UiVertex& a, const UiVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a;
}

bool SameDraw(const UiDraw& a, const UiDraw& b) {
    return a.texture == b.texture && a.clip == b.clip && a.blend == b.blend && a.first == b.first &&
           a.count == b.count;
}

}  // namespace

std::optional<glm::ivec4> LastDrawnBatch::ChangedArea(UiBatch& batch, glm::ivec2 frame) const {
    if (!kept_) return std::nullopt;
    const std::vector<UiDraw>& draws = batch.Draws();
    const std::vector<UiVertex>& vertices = batch.Vertices();
    // Equal draws start at the same vertices and have the same lengths, so index i means the same
    // triangle in both lists. The size check also keeps the loop below inside `vertices_`.
    if (!std::equal(draws.begin(), draws.end(), draws_.begin(), draws_.end(), SameDraw) ||
        vertices.size() != vertices_.size())
        return std::nullopt;
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    const auto cover = [&](const UiVertex* triangle) {
        for (int i = 0; i < 3; ++i) {
            x0 = std::min(x0, triangle[i].x), y0 = std::min(y0, triangle[i].y);
            x1 = std::max(x1, triangle[i].x), y1 = std::max(y1, triangle[i].y);
        }
    };
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        if (SameVertex(vertices[i], vertices_[i]) && SameVertex(vertices[i + 1], vertices_[i + 1]) &&
            SameVertex(vertices[i + 2], vertices_[i + 2]))
            continue;
        // Both places count, the new one to be drawn and the old one to be painted over: a
        // triangle moved from x 10–20 to 15–25 gives 10–25.
        cover(&vertices[i]);
        cover(&vertices_[i]);
    }
    // Bounds still inverted mean that no triangle differed.
    if (x0 > x1) return glm::ivec4(0, 0, 0, 0);
    // Whole pixels, a pixel wider each side: filtered textures reach a little past their triangles.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int bottom = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    // With x from 10.2 to 20.5, left is 9 and right is 22, a width of 13.
    const int right = std::min(frame.x, static_cast<int>(std::ceil(x1)) + 1);
    const int top = std::min(frame.y, static_cast<int>(std::ceil(y1)) + 1);
    return glm::ivec4(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
}

void LastDrawnBatch::Keep(UiBatch& batch) {
    // assign() reuses the capacity: a steady frame allocates nothing here.
    draws_.assign(batch.Draws().begin(), batch.Draws().end());
    vertices_.assign(batch.Vertices().begin(), batch.Vertices().end());
    kept_ = true;
}

}  // namespace sdlplatform
