/*
 * Pure arithmetic between values, fractions and screen points, with either end of the range
 * allowed to be the larger. A point becomes a fraction of the track, then a value, and ends in the
 * same clamp that direct values use.
 */
#include "engine/ui/SliderMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ClampSliderValue(float value, float min, float max, bool wholeNumbers) {
    float low = std::min(min, max);
    float high = std::max(min, max);
    if (wholeNumbers) {
        low = std::ceil(low);
        // A range such as 0.2..0.8 holds no whole number: low becomes 1 and high 0. Raising high
        // to low keeps std::clamp defined, and the result is 1.
        high = std::max(low, std::floor(high));
    }
    // NaN compares false with both ends, so std::clamp would let it through.
    if (std::isnan(value)) return low;
    if (wholeNumbers) value = std::round(value);
    return std::clamp(value, low, high);
}

float SliderNormalizedValue(float value, float min, float max) {
    if (min == max) return 0.0f;
    // A swapped range works too, as both signs flip: 8 between min 10 and max 0 gives -2 / -10 =
    // 0.2.
    return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

float SliderValueAtPoint(const Rect& track, glm::vec2 point, SliderDirection direction, float min, float max,
                         bool wholeNumbers) {
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float length = horizontal ? track.width : track.height;
    float fraction = 0.0f;
    if (length > 0.0f) {
        fraction = horizontal ? (point.x - track.x) / length : (point.y - track.y) / length;
        fraction = std::clamp(fraction, 0.0f, 1.0f);
    }
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        fraction = 1.0f - fraction;
    // Right to left on a track at x 100, 200 wide, a point at 150 gives 0.25, turned to 0.75. In
    // 0..10 that is 7.5, or 8 in whole numbers.
    return ClampSliderValue(min + (max - min) * fraction, min, max, wholeNumbers);
}

}  // namespace engine
