/*
 * Collects the children a layout arranges and converts layout coordinates, which run down from the
 * top, into anchored positions, which run up.
 */
#include "engine/ui/LayoutChildren.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::layout {

std::vector<RectTransform*> ShownChildren(const SceneObject& container) {
    std::vector<RectTransform*> shown;
    for (SceneObject& child : container.Children()) {
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) shown.push_back(rect);
    }
    return shown;
}

void PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    const glm::vec2 pivot = child.pivot;
    // The pivot is what gets positioned: top left (10, 20), size (100, 50) and a centred pivot
    // give (60, -45).
    child.Place({0.0f, 1.0f}, size, {topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
}

void ResizeContainer(RectTransform& container, glm::vec2 size, bool width, bool height) {
    const glm::vec2 current = container.Size();
    glm::vec2 delta = container.SizeDelta();
    // Adding the difference also suits stretched anchors: a width of 300 with delta -100, resized
    // to 500, gets delta 100.
    if (width) delta.x += size.x - current.x;
    if (height) delta.y += size.y - current.y;
    container.SetSizeDelta(delta);
}

}  // namespace engine::layout
