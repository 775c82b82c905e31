#pragma once
// The triangles of UI pictures, on the CPU: plain quads, nine-slice quads, and the horizontal,
// vertical and radial fills of an image. Texture coordinates come in "picture" space (0..1 from the
// lower left of the picture) and are mapped through `UvMap` to what the texture needs.
#include <array>
#include <cstddef>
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

// What a nine-slice with a plain middle leaves to its caller: the rectangles of the middle's colour,
// none overlapping another (the middle with the plain parts of the bottom and top edges, then the
// plain parts of the left and right edges).
struct PlainMiddle {
    std::array<engine::Rect, 3> parts;
    std::size_t count = 0;
};

class UiGeometry {
public:
    explicit UiGeometry(std::vector<UiVertex>& out) : out_(out) {}

    // Two triangles covering `rect`, showing `uv` (picture space) of the texture.
    void Quad(const engine::Rect& rect, const engine::Rect& uv, const engine::Color& color, UvMap map);
    // Corners kept at `border` (picture pixels times `borderScale` frame pixels per picture pixel),
    // edges stretched along one axis, the middle both ways; borders wider than the rectangle shrink
    // in proportion. With `plainFrom` the picture's middle is one colour that reaches into each edge
    // from that many picture pixels in (at most the border): only the corners and the edges' outer
    // bands are drawn, and the rest is returned for the caller to fill with the middle's colour.
    PlainMiddle NineSlice(const engine::Rect& rect, const engine::SpriteBorder& border, float pictureWidth,
                          float pictureHeight, float borderScale, const engine::Color& color, UvMap map,
                          const engine::SpriteBorder* plainFrom = nullptr);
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
