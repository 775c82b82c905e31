#pragma once
// A screen-space canvas: the object carrying it covers the whole screen, and the rectangles below it
// are laid out in reference pixels scaled to the screen. Canvases on roots draw in sort order (higher
// on top; equal orders in scene order, the persistent objects after the active scene).
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas : public Component {
public:
    // Portrait phone layout.
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    // 0 matches the screen's width, 1 its height; between them the geometric blend.
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // The whole screen.
    Rect ScreenRect() const;
    float ScaleFactor() const;
};

}  // namespace engine
