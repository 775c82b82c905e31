#pragma once
// Less fill for the software rasteriser: a rectangle drawn in opaque plain colour hides what was drawn
// under it. Quads drawn before it and lying wholly inside it are dropped (made empty), and plain
// colour quads it covers across their whole width or height are cut back to the part still seen.
// The pixels are the same: the cut edge is the covering rectangle's edge, so every pixel is still
// drawn by exactly one of the two.
#include <cstdint>
#include <vector>

#include "platform/sdl/render/UiBatch.h"

namespace sdlplatform {

class UiOcclusion {
public:
    // `draws` are closed (their counts known); quads of `solidTexture` draws may be cut.
    static void HideCovered(std::vector<UiVertex>& vertices, const std::vector<UiDraw>& draws,
                            const std::vector<UiOccluder>& occluders, GLuint solidTexture);
};

}  // namespace sdlplatform
