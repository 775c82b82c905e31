#pragma once
// The triangles of UI pictures, on the CPU: plain quads, nine-slice quads, and the horizontal,
// vertical and radial fills of an image. Texture coordinates come in "picture" space (0..1 from the
// lower left of the picture) and are mapped through `UvMap` to what the texture needs.
#include <vector>

#include "engine/render/SpriteBorder.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "platform/sdl/render/UiVertex.h"

namespace sdlplatform {

// Picture coordinates to texture coordinates: v flipped for textures stored top row first.
struct UvMap {
    bool flipV = false;
    float U(float u) const { return u; }
    float V(float v) const { return flipV ? 1.0f - v : v; }
};

class UiGeometry {
public:
    explicit UiGeometry(std::vector<UiVertex>& out) : out_(out) {}

    // Two triangles covering `rect`, showing `uv` (picture space) of the texture.
    void Quad(const engine::Rect& rect, const engine::Rect& uv, const engine::Color& color, UvMap map);
    // Corners kept at `border` (picture pixels times `borderScale` frame pixels per picture pixel),
    // edges stretched along one axis, the middle both ways; borders wider than the rectangle shrink
    // in proportion. Without `withCentre` the middle is left for the caller: its rectangle is returned.
    engine::Rect NineSlice(const engine::Rect& rect, const engine::SpriteBorder& border, float pictureWidth,
                           float pictureHeight, float borderScale, const engine::Color& color, UvMap map,
                           bool withCentre = true);
    // The fraction `amount` of the rectangle: horizontal from the left (or the right with
    // `fromEnd`), vertical from the bottom (or the top), radial clockwise from the top (or
    // counter-clockwise); the picture stays where it was, only cut.
    void Filled(const engine::Rect& rect, engine::ImageFill method, float amount, bool fromEnd,
                const engine::Color& color, UvMap map);

private:
    void Vertex(float x, float y, float u, float v, const engine::Color& color, UvMap map);
    void Radial(const engine::Rect& rect, float amount, bool counterClockwise, const engine::Color& color,
                UvMap map);

    std::vector<UiVertex>& out_;
};

}  // namespace sdlplatform
