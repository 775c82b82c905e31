/*
 * Scrolls by moving the content's anchored position. Measure reads the current scroll and its
 * range from the screen rectangles, and drags, the wheel, the normalized setters and the per-frame
 * clamp all end in ScrollTo, which limits the target and converts it to reference pixels. A drag
 * is either kept or routed to an ancestor; OnBeginDrag decides, and the later steps follow that
 * choice until OnEndDrag clears it.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollMath.h"

namespace engine {

bool ScrollView::Measure(glm::vec2& scrolled, glm::vec2& range) const {
    const RectTransform* view = viewport != nullptr ? viewport : Object().GetComponent<RectTransform>();
    if (view == nullptr || content == nullptr) return false;
    const Rect viewRect = view->ScreenRect();
    const Rect contentRect = content->ScreenRect();
    // Screen y grows upward, so content whose top is at 620 over a viewport top at 500 is scrolled
    // down by 120.
    scrolled = {viewRect.XMin() - contentRect.XMin(), contentRect.YMax() - viewRect.YMax()};
    range = {std::max(0.0f, contentRect.width - viewRect.width),
             std::max(0.0f, contentRect.height - viewRect.height)};
    return true;
}

void ScrollView::ScrollTo(glm::vec2 target, bool moveX, bool moveY) {
    glm::vec2 scrolled;
    glm::vec2 range;
    if (!Measure(scrolled, range)) return;
    // The range is already content minus viewport, so it is passed as the content length with a
    // viewport of 0.
    const glm::vec2 clamped{ClampScrollDistance(target.x, range.x, 0.0f),
                            ClampScrollDistance(target.y, range.y, 0.0f)};
    const float scale = content->ScaleFactor();
    if (scale <= 0.0f) return;
    glm::vec2 position = content->AnchoredPosition();
    // Scrolling right moves the content left; scrolling down moves it up.
    if (moveX) position.x -= (clamped.x - scrolled.x) / scale;
    // The difference is in screen pixels, the position in reference pixels: going from 100 to 140
    // at scale 2 adds 20.
    if (moveY) position.y += (clamped.y - scrolled.y) / scale;
    content->SetAnchoredPosition(position);
}

void ScrollView::ClampContent() {
    glm::vec2 scrolled;
    glm::vec2 range;
    // Scrolling to the current place looks idle, but ScrollTo clamps the target, so content
    // outside its limits is pulled back.
    if (Measure(scrolled, range)) ScrollTo(scrolled, true, true);
}

float ScrollView::VerticalNormalizedPosition() const {
    glm::vec2 scrolled;
    glm::vec2 range;
    // With nothing to scroll the top counts as shown, and the division below never sees a zero
    // range.
    if (!Measure(scrolled, range) || range.y <= 0.0f) return 1.0f;
    return 1.0f - std::clamp(scrolled.y / range.y, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    glm::vec2 scrolled;
    glm::vec2 range;
    if (!Measure(scrolled, range)) return;
    // The fraction counts from the bottom: 0.25 of a 400 pixel range scrolls to 300.
    ScrollTo({scrolled.x, (1.0f - std::clamp(position, 0.0f, 1.0f)) * range.y}, false, true);
}

float ScrollView::HorizontalNormalizedPosition() const {
    glm::vec2 scrolled;
    glm::vec2 range;
    if (!Measure(scrolled, range) || range.x <= 0.0f) return 0.0f;
    return std::clamp(scrolled.x / range.x, 0.0f, 1.0f);
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
    glm::vec2 scrolled;
    glm::vec2 range;
    if (!Measure(scrolled, range)) return;
    ScrollTo({std::clamp(position, 0.0f, 1.0f) * range.x, scrolled.y}, true, false);
}

bool ScrollView::SendToNearestAncestor(DragStep step, const PointerEvent& event) const {
    for (SceneObject* ancestor = Object().Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        // Handlers are gathered before any is called, so the component list is not being walked
        // while they run.
        std::vector<PointerHandler*> handlers;
        for (Component& component : ancestor->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(&component);
            if (handler != nullptr && component.IsActiveAndEnabled() && handler->HandlesDrag())
                handlers.push_back(handler);
        }
        if (handlers.empty()) continue;
        for (PointerHandler* handler : handlers) (handler->*step)(event);
        return true;
    }
    return false;
}

void ScrollView::OnInitializePotentialDrag(const PointerEvent& event) {
    // At the press the direction is still unknown, so the ancestor is told of every potential drag
    // and can prepare for one that may be routed to it later.
    if (handDragsToAncestors) SendToNearestAncestor(&PointerHandler::OnInitializePotentialDrag, event);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    // Decided once from the movement since the press; later changes of direction do not move the
    // drag to another view.
    routeToAncestors_ = handDragsToAncestors && DragBelongsToAncestors(horizontal, vertical, event.delta);
    if (routeToAncestors_) {
        SendToNearestAncestor(&PointerHandler::OnBeginDrag, event);
        return;
    }
    glm::vec2 range;
    // Stays false when the view cannot be measured, which makes OnDrag ignore the steps that
    // follow.
    dragging_ = Measure(dragStartScrolled_, range);
    dragStartPointer_ = event.pressPosition;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (routeToAncestors_) {
        SendToNearestAncestor(&PointerHandler::OnDrag, event);
        return;
    }
    if (!dragging_) return;
    // Dragging the content up scrolls down; dragging it left scrolls right.
    const glm::vec2 moved = event.position - dragStartPointer_;
    // Measured from the start of the drag rather than added up step by step, so after overshooting
    // an end the content stays there until the pointer has come back the same distance. Starting
    // at 50, a pointer 30 higher gives 80.
    ScrollTo(dragStartScrolled_ + glm::vec2(-moved.x, moved.y), horizontal, vertical);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (routeToAncestors_) SendToNearestAncestor(&PointerHandler::OnEndDrag, event);
    routeToAncestors_ = false;
    dragging_ = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    glm::vec2 scrolled;
    glm::vec2 range;
    if (!Measure(scrolled, range) || content == nullptr) return;
    // Turns the sensitivity into screen pixels, the unit of the scrolled distance: 40 at scale 2
    // moves 80 per wheel step.
    const float step = scrollSensitivity * content->ScaleFactor();
    glm::vec2 wheel = event.scrollDelta;
    // A plain wheel (y only) scrolls a horizontal-only view sideways.
    if (horizontal && !vertical && wheel.x == 0.0f) wheel.x = -wheel.y;
    // The wheel turned away from the user shows what lies above (or to the left).
    ScrollTo(scrolled + glm::vec2(wheel.x * step, -wheel.y * step), horizontal, vertical);
}

void ScrollView::OnFrame() {
    // Catches content or viewport sizes that changed since the last frame. During a drag held by
    // this view it is left to OnDrag, whose ScrollTo clamps as well.
    if (!dragging_) ClampContent();
}

}  // namespace engine
