/*
 * Fits a frame's shape into a window with one scale for both sides, and turns window points into
 * frame pixels by undoing that fit and flipping y.
 */
#include "platform/sdl/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace sdlplatform {

FrameFit FrameFit::Of(glm::ivec2 shape, glm::ivec2 window) {
    FrameFit fit;
    if (shape.x <= 0 || shape.y <= 0 || window.x <= 0 || window.y <= 0) return fit;
    // The smaller ratio keeps both sides inside: 720 x 1280 in 1920 x 1080 gives 0.84375, so the
    // size is 607.5 x 1080 and the offset (656.25, 0).
    const float scale =
        std::min(static_cast<float>(window.x) / shape.x, static_cast<float>(window.y) / shape.y);
    fit.size = glm::vec2(shape) * scale;
    fit.offset = (glm::vec2(window) - fit.size) * 0.5f;
    return fit;
}

glm::ivec2 FrameFit::FramePixels(glm::ivec2 shape, glm::ivec2 drawable) {
    const FrameFit fit = Of(shape, drawable);
    return {std::max(1, static_cast<int>(std::lround(fit.size.x))),
            std::max(1, static_cast<int>(std::lround(fit.size.y)))};
}

glm::vec2 FrameFit::ToFrame(glm::vec2 windowPoint, glm::ivec2 framePixels) const {
    // An empty fit would divide by zero.
    if (size.x <= 0.0f || size.y <= 0.0f) return {-1.0f, -1.0f};
    const glm::vec2 local = (windowPoint - offset) / size;  // 0..1, y down
    return {local.x * framePixels.x, (1.0f - local.y) * framePixels.y};
}

}  // namespace sdlplatform
