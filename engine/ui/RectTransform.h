#pragma once
// The rectangle of a UI object: anchors as fractions of the parent's rectangle, offsets in reference
// pixels from the anchor corners, and a pivot (a fraction of the rectangle itself). It resolves to
// screen pixels through the parent chain up to a canvas; objects between that carry no rectangle are
// passed through. The transform's rotation and scale do not change the rectangle (a renderer may turn
// what it draws inside it).
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class SceneObject;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 offsetMin{-50.0f};
    glm::vec2 offsetMax{50.0f};
    glm::vec2 pivot{0.5f};

    // Where the pivot sits relative to the anchors' point at the pivot fraction, in reference pixels.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // The size beyond the anchors' span, in reference pixels (the size itself when the anchors meet).
    glm::vec2 SizeDelta() const;
    void SetSizeDelta(glm::vec2 size);
    // Anchors at the same point (a fraction of the parent), a size and where the pivot sits.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchoredPosition = glm::vec2(0.0f));
    // Anchors over the fractions min..max of the parent, with no offsets.
    void Stretch(glm::vec2 min = glm::vec2(0.0f), glm::vec2 max = glm::vec2(1.0f));

    // The rectangle in screen pixels from the lower left corner; empty without a canvas above.
    Rect ScreenRect() const;
    // The same for any object: its own rectangle, or (without a rect transform) the one it sits in.
    // False without a canvas above.
    static bool ScreenRectOf(const SceneObject& object, Rect& rect);
    // The size in reference pixels (screen pixels divided by the canvas scale; without a canvas
    // above, the size delta).
    glm::vec2 Size() const;
    // The canvas the rectangle resolves against (on this object or an ancestor), or nullptr.
    Canvas* GetCanvas() const;
    // Screen pixels per reference pixel (1 without a canvas).
    float ScaleFactor() const;
};

}  // namespace engine
