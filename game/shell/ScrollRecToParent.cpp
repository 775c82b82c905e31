/*
 * Decides once per drag, at its beginning, whether this view or its ancestors get it, and keeps
 * the answer in `routeToParent` for the drag and end steps that follow.
 */
#include "game/shell/ScrollRecToParent.h"

#include <cmath>

#include "engine/SceneObject.h"

void ScrollRecToParent::ToAncestors(Step step, const engine::PointerEvent& event) const {
    for (engine::SceneObject* ancestor = Object().Parent(); ancestor != nullptr;
         ancestor = ancestor->Parent()) {
        // Handlers that take no drags are passed over; the walk does not stop at the first one
        // that does.
        for (engine::PointerHandler* handler : ancestor->GetComponents<engine::PointerHandler>()) {
            if (handler->HandlesDrag()) (handler->*step)(event);
        }
    }
}

void ScrollRecToParent::OnInitializePotentialDrag(const engine::PointerEvent& event) {
    // The direction is not known yet, so both sides prepare for the drag.
    ToAncestors(&engine::PointerHandler::OnInitializePotentialDrag, event);
    engine::ScrollView::OnInitializePotentialDrag(event);
}

void ScrollRecToParent::OnBeginDrag(const engine::PointerEvent& event) {
    const float dx = std::fabs(event.delta.x);
    const float dy = std::fabs(event.delta.y);
    // In a vertical list a first movement of (8, 3) gives 8 > 3 and goes to the ancestors; (3, 8)
    // stays here, and so does a tie.
    routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
    if (routeToParent) {
        ToAncestors(&engine::PointerHandler::OnBeginDrag, event);
    } else {
        engine::ScrollView::OnBeginDrag(event);
    }
}

void ScrollRecToParent::OnDrag(const engine::PointerEvent& event) {
    if (routeToParent) {
        ToAncestors(&engine::PointerHandler::OnDrag, event);
    } else {
        engine::ScrollView::OnDrag(event);
    }
}

void ScrollRecToParent::OnEndDrag(const engine::PointerEvent& event) {
    if (routeToParent) {
        ToAncestors(&engine::PointerHandler::OnEndDrag, event);
    } else {
        engine::ScrollView::OnEndDrag(event);
    }
    // Cleared only after the branch above has used it to deliver the end step.
    routeToParent = false;
}
