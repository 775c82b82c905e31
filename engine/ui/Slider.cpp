/*
 * Keeps one value inside a range and mirrors it in the anchors of the fill and handle. The range,
 * whole-number and value setters and the pointer handlers all end in Apply, which clamps, stores,
 * redraws and then notifies. A new direction leaves the value alone, so it only redraws.
 */
#include "engine/ui/Slider.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::NormalizedValue() const {
    return SliderNormalizedValue(value_, min_, max_);
}

// Moving both ends one after the other can notify twice: from 0..1 at value 0, a min of 5 gives
// the range 1..5 and value 1, then a max of 10 gives 5..10 and value 5.
void Slider::SetMinValue(float min) {
    min_ = min;
    Apply(value_, true);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    Apply(value_, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Apply(value_, true);
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

void Slider::SetNormalizedValue(float fraction) {
    Apply(min_ + (max_ - min_) * fraction, true);
}

void Slider::Apply(float value, bool notify) {
    const float clamped = ClampSliderValue(value, min_, max_, wholeNumbers_);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Runs even for an unchanged value, because a new min or max shifts its fraction. It also
    // comes before the event, so listeners find the value and the anchors up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal =
        direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const bool reversed =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (fillRect != nullptr) {
        fillRect->anchorMin = glm::vec2(0.0f);
        fillRect->anchorMax = glm::vec2(1.0f);
        // A reversed fill is pinned to the far end: at t = 0.25 it spans 0.75 to 1, otherwise 0 to
        // 0.25.
        fillRect->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fillRect->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (handleRect != nullptr) {
        const float at = reversed ? 1.0f - t : t;
        handleRect->anchorMin = glm::vec2(0.0f);
        handleRect->anchorMax = glm::vec2(1.0f);
        // Equal anchors pin the handle to one point along the axis, while it stays stretched from
        // 0 to 1 across it.
        handleRect->anchorMin[axis] = at;
        handleRect->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const RectTransform* track = Object().GetComponent<RectTransform>();
    if (track == nullptr) return;
    SetValue(SliderValueAtPoint(track->ScreenRect(), event.position, direction_, min_, max_, wholeNumbers_));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event);
}

}  // namespace engine
