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

}  // namespace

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
