#pragma once
// Scroll view arithmetic, free of scene objects.
#include <glm/vec2.hpp>

namespace engine {

// Whether a drag with movement `delta` runs mostly along an axis the view does not scroll, and so
// belongs to the views around it: mostly horizontal on a view that does not scroll horizontally, or
// mostly vertical on one that does not scroll vertically. An exactly diagonal drag stays.
bool DragBelongsToAncestors(bool scrollsHorizontally, bool scrollsVertically, glm::vec2 delta);

// How far content of `contentLength` may be scrolled inside a viewport of `viewportLength`:
// `scrolled` clamped into 0 .. max(0, content − viewport).
float ClampScrollDistance(float scrolled, float contentLength, float viewportLength);

}  // namespace engine
