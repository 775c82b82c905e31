#pragma once
// A slider: a value between min and max (clamped, optionally whole numbers) that grows along its
// direction. Pressing or dragging it sets the value under the pointer along its track (its own
// rectangle). Every change of the value raises `onValueChanged` with the new value, whoever made it;
// SetValueWithoutNotify changes it silently.
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderMath.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    Event<float> onValueChanged;
    // Optional visuals the slider keeps in step with the value: the fill spans from the start of the
    // track to the value, the handle sits at the value (both by their anchors, inside the track).
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    float Value() const { return value_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    SliderDirection Direction() const { return direction_; }
    // Where the value lies between min (0) and max (1).
    float NormalizedValue() const;

    // Each setter clamps the value into the range again (notifying when that changes it).
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool wholeNumbers);
    void SetDirection(SliderDirection direction);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float fraction);

    bool HandlesDrag() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void Apply(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEvent& event);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace engine
