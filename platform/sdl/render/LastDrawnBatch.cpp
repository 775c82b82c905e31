#include "platform/sdl/render/LastDrawnBatch.h"

#include <algorithm>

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

bool LastDrawnBatch::Matches(UiBatch& batch) const {
    if (!kept_) return false;
    const std::vector<UiDraw>& draws = batch.Draws();
    const std::vector<UiVertex>& vertices = batch.Vertices();
    return std::equal(draws.begin(), draws.end(), draws_.begin(), draws_.end(), SameDraw) &&
           std::equal(vertices.begin(), vertices.end(), vertices_.begin(), vertices_.end(), SameVertex);
}

void LastDrawnBatch::Keep(UiBatch& batch) {
    // assign() reuses the capacity: a steady frame allocates nothing here.
    draws_.assign(batch.Draws().begin(), batch.Draws().end());
    vertices_.assign(batch.Vertices().begin(), batch.Vertices().end());
    kept_ = true;
}

}  // namespace sdlplatform
