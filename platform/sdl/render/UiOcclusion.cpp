#include "platform/sdl/render/UiOcclusion.h"

#include <algorithm>
#include <cstddef>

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

// Cuts back (when `solid`) or empties one quad under one occluder, in place; false when the quad is
// gone.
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

// Plain colour quads of at least this many pixels are cut into pieces around what covers them
// (bands and panels, which seldom move); smaller ones keep their six vertices, so that a small
// thing moving keeps the list's layout and only its area is drawn again.
constexpr float kPiecesFromArea = 20000.0f;
// More pieces than this and the quad is drawn whole: each piece costs the rasteriser a setup.
constexpr std::size_t kMaxPieces = 32;

// `pieces` less the occluder's rectangle: each piece it meets gives way to the parts of it above
// and below the occluder and, between them, left and right of it.
void Subtract(std::vector<UiArea>& pieces, const UiOccluder& o) {
    const std::size_t end = pieces.size();
    for (std::size_t k = 0; k < end; ++k) {
        const UiArea p = pieces[k];
        if (o.x1 <= p.x0 || o.x0 >= p.x1 || o.y1 <= p.y0 || o.y0 >= p.y1) {
            pieces.push_back(p);
            continue;
        }
        const float y0 = std::max(p.y0, o.y0), y1 = std::min(p.y1, o.y1);
        if (p.y0 < y0) pieces.push_back({p.x0, p.y0, p.x1, y0});
        if (y1 < p.y1) pieces.push_back({p.x0, y1, p.x1, p.y1});
        if (p.x0 < o.x0) pieces.push_back({p.x0, y0, o.x0, y1});
        if (o.x1 < p.x1) pieces.push_back({o.x1, y0, p.x1, y1});
    }
    pieces.erase(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(end));
}

// What is seen of the quad starting at vertex `first` under the occluders above it, in `pieces`;
// false when that takes too many pieces.
bool CutIntoPieces(QuadView quad, std::uint32_t first, const std::vector<UiOccluder>& occluders,
                   std::vector<UiArea>& pieces) {
    pieces.clear();
    pieces.push_back({quad.X0(), quad.Y0(), quad.X1(), quad.Y1()});
    for (const UiOccluder& occluder : occluders) {
        if (occluder.firstVertexAbove < first + 6) continue;
        Subtract(pieces, occluder);
        if (pieces.size() > kMaxPieces) return false;
    }
    return true;
}

bool OneColour(const UiVertex* v) {
    for (int i = 1; i < 6; ++i) {
        if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a) return false;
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

void UiOcclusion::HideCovered(std::vector<UiVertex>& vertices, std::vector<UiDraw>& draws,
                              const std::vector<UiOccluder>& occluders, GLuint solidTexture,
                              std::vector<UiVertex>& out, std::vector<UiArea>& pieces) {
    if (occluders.empty()) return;
    out.clear();
    for (UiDraw& draw : draws) {
        const bool solid = draw.texture == solidTexture;
        // Quads start at the draw's first vertex: every emitter writes whole quads or whole fans
        // of triangles; a run of vertices that is not a quad is stepped over a triangle at a time.
        std::uint32_t i = draw.first;
        const std::uint32_t end = draw.first + draw.count;
        draw.first = static_cast<std::uint32_t>(out.size());
        while (i < end) {
            QuadView quad{&vertices[i]};
            if (i + 6 > end || !quad.Valid()) {
                const std::uint32_t step = std::min<std::uint32_t>(3, end - i);
                out.insert(out.end(), vertices.begin() + i, vertices.begin() + i + step);
                i += step;
                continue;
            }
            // Cutting a quad of more than one colour would change its gradient.
            const bool cuttable = solid && OneColour(quad.v);
            const float area = (quad.X1() - quad.X0()) * (quad.Y1() - quad.Y0());
            if (cuttable && area >= kPiecesFromArea && CutIntoPieces(quad, i, occluders, pieces)) {
                for (const UiArea& p : pieces) {
                    UiVertex corners[6];
                    std::copy(quad.v, quad.v + 6, corners);
                    QuadView piece{corners};
                    piece.SetX0(p.x0);
                    piece.SetX1(p.x1);
                    piece.SetY0(p.y0);
                    piece.SetY1(p.y1);
                    out.insert(out.end(), corners, corners + 6);
                }
            } else {
                for (const UiOccluder& occluder : occluders) {
                    if (occluder.firstVertexAbove < i + 6) continue;
                    if (!Hide(quad, cuttable, occluder)) break;
                }
                out.insert(out.end(), vertices.begin() + i, vertices.begin() + i + 6);
            }
            i += 6;
        }
    }
    vertices.swap(out);
}

}  // namespace sdlplatform
