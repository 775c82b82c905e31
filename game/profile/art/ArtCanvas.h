#pragma once
// A square picture being drawn: shapes are filled with anti-aliased edges (about one pixel wide,
// whatever the size), painted over what is there. Coordinates are picture units (0..1, y down), so
// a picture is drawn the same at any size. Pixels are kept premultiplied in floats until the end.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Picture.h"
#include "game/profile/art/ArtColor.h"
#include "game/profile/art/Shape.h"

// The colour of a fill at a point of the picture.
using Paint = std::function<ArtColor(glm::vec2)>;

Paint Solid(ArtColor color);
// From `from` at point a to `to` at point b, constant across the line between them.
Paint LinearGradient(glm::vec2 a, ArtColor from, glm::vec2 b, ArtColor to);
// From `inner` at the centre to `outer` at the radius and beyond.
Paint RadialGradient(glm::vec2 center, float radius, ArtColor inner, ArtColor outer);

class ArtCanvas {
public:
    explicit ArtCanvas(int size);

    int Size() const { return size_; }

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, ArtColor color) { Fill(shape, Solid(color)); }
    // The shape with an outline of `outlineWidth` around it (the cartoon look of the icons).
    void FillOutlined(const Shape& shape, const Paint& paint, ArtColor outline, float outlineWidth);
    void FillOutlined(const Shape& shape, ArtColor color, ArtColor outline, float outlineWidth) {
        FillOutlined(shape, Solid(color), outline, outlineWidth);
    }
    // Keeps only what lies inside the shape (edges anti-aliased).
    void Mask(const Shape& shape);
    // Paints every pixel from a function of the picture position (textures).
    void Shade(const Paint& paint);

    engine::Picture ToPicture() const;

private:
    int size_;
    // Premultiplied RGBA per pixel.
    std::vector<float> pixels_;
};
