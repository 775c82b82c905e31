/*
 * Feeds the grid settings, the container's size and the number of shown children to the layout
 * math, then places each child at its computed cell; without an own `RectTransform`, `Rebuild`
 * does nothing.
 */
#include "engine/ui/GridLayout.h"

#include "engine/SceneObject.h"
#include "engine/ui/LayoutChildren.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

GridSettings SettingsOf(const GridLayout& grid) {
    return {grid.cellSize, grid.spacing, grid.padding, grid.startCorner, grid.columnCount};
}

}  // namespace

glm::vec2 GridLayout::ContentSize() const {
    const RectTransform* own = Object().GetComponent<RectTransform>();
    const glm::vec2 container = own != nullptr ? own->Size() : glm::vec2(0.0f);
    return GridContentSize(SettingsOf(*this), container,
                           static_cast<int>(layout::ShownChildren(Object()).size()));
}

void GridLayout::Rebuild() {
    RectTransform* own = Object().GetComponent<RectTransform>();
    if (own == nullptr) return;
    const GridSettings settings = SettingsOf(*this);
    const std::vector<RectTransform*> children = layout::ShownChildren(Object());
    const int count = static_cast<int>(children.size());
    // Resizing comes first because `own->Size()` is read again below and the lower start corners
    // count rows from that height. Width is left alone, as it can decide the column count.
    if (resizeToContent)
        layout::ResizeContainer(*own, GridContentSize(settings, own->Size(), count), false, true);
    const std::vector<glm::vec2> positions = GridCellPositions(settings, own->Size(), count);
    for (size_t i = 0; i < children.size(); ++i) layout::PlaceChild(*children[i], positions[i], cellSize);
}

}  // namespace engine
