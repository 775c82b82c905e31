/*
 * Measures the shown children, lets the list arithmetic turn the sizes into positions and writes
 * those back to the children. Rebuild needs a rect transform on its own object and does nothing
 * without one.
 */
#include "engine/ui/ListLayout.h"

#include "engine/SceneObject.h"
#include "engine/ui/LayoutChildren.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<glm::vec2> SizesOf(const std::vector<RectTransform*>& children) {
    std::vector<glm::vec2> sizes;
    sizes.reserve(children.size());
    for (const RectTransform* child : children) sizes.push_back(child->Size());
    return sizes;
}

}  // namespace

glm::vec2 ListLayout::ContentSize() const {
    return ListContentSize({vertical, spacing, padding, childAlignment},
                           SizesOf(layout::ShownChildren(Object())));
}

void ListLayout::Rebuild() {
    RectTransform* own = Object().GetComponent<RectTransform>();
    if (own == nullptr) return;
    const ListSettings settings{vertical, spacing, padding, childAlignment};
    const std::vector<RectTransform*> children = layout::ShownChildren(Object());
    const std::vector<glm::vec2> sizes = SizesOf(children);
    // Has to come before the positions, which read own->Size() afterwards and so see the new
    // length. The flags are false, true for a column and true, false for a row.
    if (resizeToContent) layout::ResizeContainer(*own, ListContentSize(settings, sizes), !vertical, vertical);
    const std::vector<glm::vec2> positions = ListChildPositions(settings, own->Size(), sizes);
    for (size_t i = 0; i < children.size(); ++i) layout::PlaceChild(*children[i], positions[i], sizes[i]);
}

}  // namespace engine
