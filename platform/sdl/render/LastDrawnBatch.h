#pragma once
// The UI batch of the frame drawn last. A new batch with the same draws and the same vertices, over
// the same textures, gives the same pixels, so the renderer can keep the frame it has. A new batch
// with the same draws whose triangles differ only in places changes only the pixels those triangles
// cover, before and after: the renderer redraws that area alone.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/sdl/render/UiBatch.h"

namespace sdlplatform {

class LastDrawnBatch {
public:
    void Keep(UiBatch& batch);
    // The pixels (x, y, width, height from the lower left, inside `frame`) whose drawing differs
    // between the kept batch and `batch`; nothing when the two differ in their draws (or nothing is
    // kept), which needs the whole frame. An empty area when they are the same.
    std::optional<glm::ivec4> ChangedArea(UiBatch& batch, glm::ivec2 frame) const;

private:
    bool kept_ = false;
    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
};

}  // namespace sdlplatform
