#include "platform/sdl/render/UiOcclusion.h"

namespace sdlplatform {
namespace {

// The six vertices UiGeometry::Quad makes: (x0 y0) (x1 y0) (x1 y1), (x0 y0) (x1 y1) (x0 y1).
struct QuadView {
    UiVertex* v;
    float X0() const { return v[0].x; }
    float Y0() const { return v[0].y; }
    float X1() const { return v[2].x; }
    float Y1() const { return v[2].y; }
    bool Valid() const {
        return v[1].x == v[2].x && v[1].y == v[0].y && v[3].x == v[0].x && v[3].y == v[0].y &&
               v[4].x == v[2].x && v[4].y == v[2].y && v[5].x == v[0].x && v[5].y == v[2].y &&
               v[0].x < v[2].x && v[0].y < v[2].y;
    }
    void Collapse() {
        for (int i = 1; i < 6; ++i) v[i].x = v[0].x, v[i].y = v[0].y;
    }
    void SetY0(float y) { v[0].y = v[1].y = v[3].y = y; }
    void SetY1(float y) { v[2].y = v[4].y = v[5].y = y; }
    void SetX0(float x) { v[0].x = v[3].x = v[5].x = x; }
    void SetX1(float x) { v[1].x = v[2].x = v[4].x = x; }
};

// Cuts or drops one quad under one occluder; false when the quad is gone.
bool Hide(QuadView quad, bool solid, const UiOccluder& o) {
    const float x0 = quad.X0(), y0 = quad.Y0(), x1 = quad.X1(), y1 = quad.Y1();
    if (o.x1 <= x0 || o.x0 >= x1 || o.y1 <= y0 || o.y0 >= y1) return true;  // apart
    const bool spansX = o.x0 <= x0 && o.x1 >= x1;
    const bool spansY = o.y0 <= y0 && o.y1 >= y1;
    if (spansX && spansY) {
        quad.Collapse();
        return false;
    }
    if (!solid) return true;  // a picture's coordinates would need cutting too
    if (spansX) {
        if (o.y0 <= y0)
            quad.SetY0(o.y1);  // covered from below
        else if (o.y1 >= y1)
            quad.SetY1(o.y0);  // covered from above
    } else if (spansY) {
        if (o.x0 <= x0)
            quad.SetX0(o.x1);
        else if (o.x1 >= x1)
            quad.SetX1(o.x0);
    }
    return true;
}

void Darken(std::vector<UiVertex>& vertices, std::uint32_t end, float factor) {
    const auto scaled = [factor](std::uint8_t c) {
        return static_cast<std::uint8_t>(static_cast<float>(c) * factor + 0.5f);
    };
    for (std::uint32_t i = 0; i < end; ++i) {
        UiVertex& v = vertices[i];
        v.r = scaled(v.r);
        v.g = scaled(v.g);
        v.b = scaled(v.b);
    }
}

}  // namespace

float UiOcclusion::FoldShades(std::vector<UiVertex>& vertices, const std::vector<UiDraw>& draws,
                              GLuint solidTexture, glm::ivec2 framePixels) {
    float under = 1.0f;
    const auto width = static_cast<float>(framePixels.x);
    const auto height = static_cast<float>(framePixels.y);
    for (const UiDraw& draw : draws) {
        if (draw.texture != solidTexture || !draw.blend || draw.clip) continue;
        for (std::uint32_t i = draw.first; i + 6 <= draw.first + draw.count; i += 6) {
            QuadView quad{&vertices[i]};
            const UiVertex& c = vertices[i];
            if (!quad.Valid() || quad.X0() > 0.0f || quad.Y0() > 0.0f || quad.X1() < width ||
                quad.Y1() < height || c.r != 0 || c.g != 0 || c.b != 0 || c.a == 255)
                continue;
            bool plain = true;
            for (int k = 1; k < 6; ++k) {
                const UiVertex& o = vertices[i + k];
                plain = plain && o.r == 0 && o.g == 0 && o.b == 0 && o.a == c.a;
            }
            if (!plain) continue;
            const float factor = 1.0f - static_cast<float>(c.a) / 255.0f;
            Darken(vertices, i, factor);
            under *= factor;
            quad.Collapse();
        }
    }
    return under;
}

void UiOcclusion::HideCovered(std::vector<UiVertex>& vertices, const std::vector<UiDraw>& draws,
                              const std::vector<UiOccluder>& occluders, GLuint solidTexture) {
    if (occluders.empty()) return;
    for (const UiDraw& draw : draws) {
        const bool solid = draw.texture == solidTexture;
        // Quads start at the draw's first vertex: every emitter writes whole quads or whole fans
        // of triangles; a run of vertices that is not a quad is stepped over a triangle at a time.
        std::uint32_t i = draw.first;
        const std::uint32_t end = draw.first + draw.count;
        while (i + 6 <= end) {
            QuadView quad{&vertices[i]};
            if (!quad.Valid()) {
                i += 3;
                continue;
            }
            for (const UiOccluder& occluder : occluders) {
                if (occluder.firstVertexAbove < i + 6) continue;
                if (!Hide(quad, solid, occluder)) break;
            }
            i += 6;
        }
    }
}

}  // namespace sdlplatform
