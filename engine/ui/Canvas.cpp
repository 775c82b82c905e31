/*
 * Reads the platform's screen size on each call, so the rectangle and the scale derived from it
 * follow a resize without any stored state.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectMath.h"

namespace engine {

Rect Canvas::ScreenRect() const {
    const glm::ivec2 size = GetEngine().Platform().ScreenSize();
    return {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

float Canvas::ScaleFactor() const {
    return CanvasScaleFactor(ScreenRect().Size(), referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
