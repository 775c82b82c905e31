#pragma once
// A scroll view: content (a rectangle larger than the viewport) moved by drags and the wheel along
// the enabled axes, always clamped so that the content covers the viewport where it can (content
// smaller than the viewport stays at the top, or at the left).
//
// With `handDragsToAncestors`, a drag that begins mostly along an axis the view does not scroll is
// handed, step by step until it ends, to the nearest ancestor that handles drags (every such
// component on that object, in component order), so a vertical list inside a horizontal pager lets
// the pager take sideways drags. The potential-drag step goes to that ancestor and to the view.
// The four drag steps are virtual for views that route drags their own way.
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;
class SceneObject;

class ScrollView : public Component, public PointerHandler {
public:
    // The visible area (the view's own rectangle when null) and the moving content.
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    // Reference pixels the content moves per wheel step.
    float scrollSensitivity = 40.0f;
    bool handDragsToAncestors = false;

    // True while the current drag is being handed to the ancestors.
    bool RoutingToAncestors() const { return routeToAncestors_; }

    // 1 shows the top of the content, 0 its bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // 0 shows the left end of the content, 1 its right end.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    // Moves the content back inside its limits (after its size changed).
    void ClampContent();

    bool HandlesDrag() const override { return IsActiveAndEnabled(); }
    bool HandlesScroll() const override { return IsActiveAndEnabled(); }
    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

    // The drag step `step` of every drag-handling component on the nearest ancestor that has one;
    // false when no ancestor handles drags.
    using DragStep = void (PointerHandler::*)(const PointerEvent&);
    bool SendToNearestAncestor(DragStep step, const PointerEvent& event) const;

protected:
    void OnFrame() override;

private:
    // Scrolled distances in screen pixels (vertical: how far the content's top is above the
    // viewport's top; horizontal: how far its left edge is left of the viewport's), and the ranges.
    bool Measure(glm::vec2& scrolled, glm::vec2& range) const;
    // Moves the content so that it is scrolled by `target` (screen pixels) on the enabled axes.
    void ScrollTo(glm::vec2 target, bool moveX, bool moveY);

    bool routeToAncestors_ = false;
    bool dragging_ = false;
    glm::vec2 dragStartPointer_{0.0f};
    glm::vec2 dragStartScrolled_{0.0f};
};

}  // namespace engine
