#pragma once
// Lays its shown children out in one column (vertical) or one row, each keeping its size, with
// spacing and padding; the alignment places the block along the axis and each child across it.
// Each child's anchors move to the container's upper left corner. Runs every frame while enabled,
// and at once through Rebuild().
#include "engine/Component.h"
#include "engine/ui/LayoutMath.h"

namespace engine {

class ListLayout : public Component {
public:
    bool vertical = true;
    float spacing = 0.0f;
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    // Grow or shrink the own length along the axis to the children, as scroll contents need.
    bool resizeToContent = false;

    void Rebuild();
    glm::vec2 ContentSize() const;

protected:
    void OnFrame() override { Rebuild(); }
};

}  // namespace engine
