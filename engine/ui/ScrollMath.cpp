/*
 * Decides which view a drag belongs to and limits scrolling.
 */
#include "engine/ui/ScrollMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool DragBelongsToAncestors(bool scrollsHorizontally, bool scrollsVertically, glm::vec2 delta) {
    const float dx = std::fabs(delta.x);
    const float dy = std::fabs(delta.y);
    return (!scrollsHorizontally && dx > dy) || (!scrollsVertically && dx < dy);
}

float ClampScrollDistance(float scrolled, float contentLength, float viewportLength) {
    const float range = std::max(0.0f, contentLength - viewportLength);
    // std::clamp would hand a NaN through, because its comparisons are false, so NaN becomes the
    // start of the range.
    if (std::isnan(scrolled)) return 0.0f;
    return std::clamp(scrolled, 0.0f, range);
}

}  // namespace engine
