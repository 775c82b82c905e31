#pragma once
// What grid and list layouts share: the children they arrange and how a child is put in place.
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;
class SceneObject;

namespace layout {

// The rect transforms of the shown children of `container`, in sibling order.
std::vector<RectTransform*> ShownChildren(const SceneObject& container);
// Anchors the child at the container's upper left corner with `size`, its upper left corner at
// `topLeft` (x right, y down, reference pixels).
void PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
// Sets the container's size along x and/or y, keeping its anchors and pivot.
void ResizeContainer(RectTransform& container, glm::vec2 size, bool width, bool height);

}  // namespace layout
}  // namespace engine
