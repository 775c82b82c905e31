#pragma once
// The arithmetic of rect transforms and canvas scaling, free of scene objects.
//
// A child rectangle is given by anchors (fractions of the parent rectangle) and offsets (reference
// pixels from the anchor corners, multiplied by the canvas scale to get screen pixels):
//   min = parent.min + anchorMin * parent.size + offsetMin * scale
//   max = parent.min + anchorMax * parent.size + offsetMax * scale
// The pivot (a fraction of the child's own rectangle) only matters to the conveniences
// anchored position (where the pivot sits relative to the anchors' pivot point) and size delta
// (the size beyond the anchors' span).
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {

Rect ResolveChildRect(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                      glm::vec2 offsetMax, float scale);

// The scale of a canvas drawn at `screenSize` whose layout is made for `referenceResolution`: the
// geometric blend of the width ratio and the height ratio, `matchWidthOrHeight` 0 matching the width,
// 1 the height, 0.5 halfway in logarithmic terms. Non-positive sizes give 1.
float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float matchWidthOrHeight);

glm::vec2 AnchoredPositionOf(glm::vec2 offsetMin, glm::vec2 offsetMax, glm::vec2 pivot);
glm::vec2 SizeDeltaOf(glm::vec2 offsetMin, glm::vec2 offsetMax);

struct RectOffsets {
    glm::vec2 offsetMin{0.0f};
    glm::vec2 offsetMax{0.0f};
};
RectOffsets OffsetsFor(glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2 pivot);

// The largest rectangle of `aspect` (width over height) inside `rect`, centred in it; `rect` itself
// when the aspect is not positive.
Rect FitAspect(const Rect& rect, float aspect);

}  // namespace engine
