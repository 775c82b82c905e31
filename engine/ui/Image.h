#pragma once
// A picture in its rectangle, tinted by the colour; a filled image shows the fraction `FillAmount()`
// of it, cut along the fill method.
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {

enum class ImageFill { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
public:
    SpriteHandle sprite;
    ImageFill fillMethod = ImageFill::None;
    // Horizontal fills start at the left, vertical ones at the bottom, radial ones at the top (clockwise).
    bool fillFromEnd = false;
    // Drawn at the picture's own proportions, as large as fits and centred in the rectangle, instead
    // of stretched over it (plain pictures only: not nine-sliced or filled ones).
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount_; }
    // Clamped into [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
