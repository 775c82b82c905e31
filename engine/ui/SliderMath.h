#pragma once
// Slider values, free of scene objects: clamping into the range, whole-number rounding, and the
// value under a pointer along the slider's direction.
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {

// The direction in which the value grows (Arabic sliders run right to left).
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// `value` clamped into the range between min and max (either may be the larger), rounded to the
// nearest whole number first when `wholeNumbers` is set. A NaN value gives the lower end.
float ClampSliderValue(float value, float min, float max, bool wholeNumbers);

// Where `value` lies between min (0) and max (1); 0 for an empty range.
float SliderNormalizedValue(float value, float min, float max);

// The value shown when the handle sits under `point` on `track` (screen pixels): the point's
// fraction along the direction, clamped to the track, mapped onto min..max and clamped.
float SliderValueAtPoint(const Rect& track, glm::vec2 point, SliderDirection direction, float min, float max,
                         bool wholeNumbers);

}  // namespace engine
