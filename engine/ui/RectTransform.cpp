/*
 * Resolves rectangles by recursing up the parent chain to the nearest canvas and applying anchors
 * and offsets on the way back down. One walk yields screen pixels together with the canvas scale,
 * the other yields reference pixels and also works without a canvas. Only anchors, offsets and
 * pivot are stored; anchored position and size delta are computed from the offsets and written
 * back into them, so nothing is cached.
 */
#include "engine/ui/RectTransform.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"

namespace engine {

namespace {

// The rectangle of `object` in screen pixels and the scale below it; false without a canvas above.
bool Resolve(const SceneObject& object, Rect& rect, float& scale) {
    // A canvas ends the walk even when it has parents or a rect transform of its own.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        rect = canvas->ScreenRect();
        scale = canvas->ScaleFactor();
        return true;
    }
    const SceneObject* parent = object.Parent();
    if (parent == nullptr) return false;
    Rect parentRect;
    // The canvas sets the scale and each level below passes it on unchanged. On failure neither
    // output has been written.
    if (!Resolve(*parent, parentRect, scale)) return false;
    const RectTransform* own = object.GetComponent<RectTransform>();
    rect = own == nullptr ? parentRect
                          : ResolveChildRect(parentRect, own->anchorMin, own->anchorMax, own->offsetMin,
                                             own->offsetMax, scale);
    return true;
}

// The size in reference pixels; without a canvas above, the anchors span nothing and only the size
// delta counts.
glm::vec2 ReferenceSize(const SceneObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        const float scale = canvas->ScaleFactor();
        // Dividing by a scale of zero is avoided by reporting no size.
        return scale > 0.0f ? canvas->ScreenRect().Size() / scale : glm::vec2(0.0f);
    }
    const glm::vec2 parentSize =
        object.Parent() != nullptr ? ReferenceSize(*object.Parent()) : glm::vec2(0.0f);
    const RectTransform* own = object.GetComponent<RectTransform>();
    if (own == nullptr) return parentSize;
    // A parent 800 wide with anchors 0.25 and 0.75 and a size delta of -20 gives 800 * 0.5 - 20 =
    // 380.
    return parentSize * (own->anchorMax - own->anchorMin) + own->SizeDelta();
}

}  // namespace

glm::vec2 RectTransform::AnchoredPosition() const {
    return AnchoredPositionOf(offsetMin, offsetMax, pivot);
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Both offsets are computed from the old size before either is overwritten, so the move keeps
    // the size.
    const RectOffsets offsets = OffsetsFor(position, SizeDelta(), pivot);
    offsetMin = offsets.offsetMin;
    offsetMax = offsets.offsetMax;
}

glm::vec2 RectTransform::SizeDelta() const {
    return SizeDeltaOf(offsetMin, offsetMax);
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    // Keeps the anchored position, so the rectangle grows or shrinks around its pivot: with pivot
    // 0.5 both sides move equally, with pivot 0 only the upper offsets do.
    const RectOffsets offsets = OffsetsFor(AnchoredPosition(), size, pivot);
    offsetMin = offsets.offsetMin;
    offsetMax = offsets.offsetMax;
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchoredPosition) {
    anchorMin = anchor;
    anchorMax = anchor;
    const RectOffsets offsets = OffsetsFor(anchoredPosition, size, pivot);
    offsetMin = offsets.offsetMin;
    offsetMax = offsets.offsetMax;
}

void RectTransform::Stretch(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
    offsetMin = glm::vec2(0.0f);
    offsetMax = glm::vec2(0.0f);
}

bool RectTransform::ScreenRectOf(const SceneObject& object, Rect& rect) {
    float scale = 1.0f;
    return Resolve(object, rect, scale);
}

Rect RectTransform::ScreenRect() const {
    Rect rect;
    float scale = 1.0f;
    return Resolve(Object(), rect, scale) ? rect : Rect{};
}

glm::vec2 RectTransform::Size() const {
    return ReferenceSize(Object());
}

Canvas* RectTransform::GetCanvas() const {
    return Object().GetComponentInParent<Canvas>();
}

float RectTransform::ScaleFactor() const {
    const Canvas* canvas = GetCanvas();
    return canvas == nullptr ? 1.0f : canvas->ScaleFactor();
}

}  // namespace engine
