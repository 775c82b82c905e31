#pragma once
// Less fill for the software rasteriser: a rectangle drawn in opaque plain colour hides what was drawn
// under it. Quads drawn before it and lying wholly inside it are emptied; small plain colour quads
// it covers across their whole width or height are cut back to the part still seen, and large ones
// it covers in any way give way to the pieces of them still seen (the band behind a row of cards
// becomes the strips between them). The pixels are the same: every cut edge is a covering
// rectangle's edge, so every pixel is still drawn by exactly one of the two.
//
// A see-through black over the whole frame (the shade under a modal panel) is not drawn at all:
// blending is linear, so darkening every colour drawn before it by the same factor gives the same
// pixels (to a step of the 8-bit colour) without a second pass over the frame.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/sdl/render/UiBatch.h"

namespace sdlplatform {

class UiOcclusion {
public:
    // `draws` are closed (their counts known); quads of `solidTexture` draws in one colour may be
    // cut. `vertices` is rewritten (through `spare`, swapped with it) and every draw's first vertex
    // moved to match; `pieces` is room to work in.
    static void HideCovered(std::vector<UiVertex>& vertices, std::vector<UiDraw>& draws,
                            const std::vector<UiOccluder>& occluders, GLuint solidTexture,
                            std::vector<UiVertex>& spare, std::vector<UiArea>& pieces);
    // Drops every whole-frame, unclipped, black `solidTexture` quad and darkens the vertices drawn
    // before it instead; returns the factor by which whatever lies under the whole list (the 3D
    // scene, the clear colour) must be darkened: 1 when there was no such shade.
    static float FoldShades(std::vector<UiVertex>& vertices, const std::vector<UiDraw>& draws,
                            GLuint solidTexture, glm::ivec2 framePixels);
};

}  // namespace sdlplatform
