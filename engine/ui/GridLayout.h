#pragma once
// Lays its shown children out in a grid of equal cells inside its own rectangle: rows filled from
// the start corner (the upper right for Arabic), a fixed number of columns or as many as fit. Each
// child's anchors move to the container's upper left corner and its size becomes the cell size.
// Runs every frame while enabled, and at once through Rebuild().
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/LayoutMath.h"

namespace engine {

class GridLayout : public Component {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    Padding padding;
    GridCorner startCorner = GridCorner::UpperLeft;
    // Columns per row; 0 fits as many as the width takes.
    int columnCount = 0;
    // Grow or shrink the own height to the rows (keeping the top edge where the pivot allows),
    // as scroll contents need.
    bool resizeToContent = false;

    void Rebuild();
    // The size that holds the shown children with the padding, in reference pixels.
    glm::vec2 ContentSize() const;

protected:
    void OnFrame() override { Rebuild(); }
};

}  // namespace engine
