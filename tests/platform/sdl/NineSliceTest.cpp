// Nine-slice pictures whose middle is one colour: how far that colour reaches into the edges, the
// triangles that leave it to plain quads, and frames that look as if every part were sampled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "platform/sdl/render/TextureCache.h"
#include "platform/sdl/render/UiGeometry.h"
#include "tests/platform/sdl/OffscreenPlatform.h"

namespace sdltest {
namespace {

using engine::Color;
using sdlplatform::UiGeometry;
using sdlplatform::UiVertex;

// A white 30 x 30 picture whose outermost texels are half see-through (an anti-aliased edge).
engine::Picture SoftEdged() {
    engine::Picture picture(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool outer = x == 0 || y == 0 || x == 29 || y == 29;
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = p[1] = p[2] = 255, p[3] = outer ? 128 : 255;
        }
    }
    return picture;
}

using NineSliceTest = OffscreenPlatform;

void Paint(engine::Picture& picture, int x0, int x1, int y0, int y1, std::uint8_t red) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) picture.Pixel(x, y)[0] = red;
    }
}

TEST_F(NineSliceTest, APlainMiddleReachesIntoEachEdgeAsFarAsItsColourGoes) {
    struct Case {
        const char* name;
        engine::Picture picture;
        // Left, bottom, right, top: picture pixels from each edge.
        engine::SpriteBorder expected;
    };
    engine::Picture plain(30, 30);
    std::fill(plain.rgba.begin(), plain.rgba.end(), std::uint8_t{255});
    engine::Picture striped = SoftEdged();
    Paint(striped, 0, 30, 6, 7, 0);    // a line across the top edge, 6 texels in
    Paint(striped, 26, 27, 0, 30, 0);  // and down the right edge, 3 texels in
    engine::Picture inner = SoftEdged();
    Paint(inner, 8, 9, 0, 30, 0);  // a line down the left edge, next to the middle
    const Case cases[] = {
        {"SoftEdged", SoftEdged(), {2, 2, 2, 2}},
        {"Plain", plain, {0, 0, 0, 0}},
        {"Striped", striped, {2, 2, 5, 8}},
        // The middle's colour must reach one texel beyond the border (filtering samples it), so the
        // line at 8 texels leaves the left edge to the picture.
        {"Inner", inner, {10, 2, 2, 2}},
    };
    sdlplatform::TextureCache cache(images_);
    for (const Case& c : cases) {
        images_.Register(c.name, c.picture, engine::SpriteBorder{10, 10, 10, 10});
        const sdlplatform::ResolvedTexture texture = cache.Resolve(0, c.name);
        ASSERT_TRUE(texture.plainCentre) << c.name;
        EXPECT_EQ(texture.plainFrom, c.expected)
            << c.name << ": " << texture.plainFrom.left << ", " << texture.plainFrom.bottom << ", "
            << texture.plainFrom.right << ", " << texture.plainFrom.top;
    }
}

// The rectangles of a triangle list made of quads (six vertices each).
std::vector<engine::Rect> QuadsOf(const std::vector<UiVertex>& vertices) {
    std::vector<engine::Rect> quads;
    for (std::size_t i = 0; i + 5 < vertices.size(); i += 6) {
        float x0 = vertices[i].x, x1 = x0, y0 = vertices[i].y, y1 = y0;
        for (std::size_t k = i; k < i + 6; ++k) {
            x0 = std::min(x0, vertices[k].x), x1 = std::max(x1, vertices[k].x);
            y0 = std::min(y0, vertices[k].y), y1 = std::max(y1, vertices[k].y);
        }
        quads.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return quads;
}

float Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.XMin(), b.XMin());
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.YMin(), b.YMin());
    return std::max(0.0f, w) * std::max(0.0f, h);
}

TEST(NineSliceGeometry, CornersBandsAndPlainPartsTileTheRectangleOnce) {
    const engine::SpriteBorder border{10, 12, 8, 10};
    const engine::SpriteBorder plainFrom{3, 4, 8, 6};  // the right edge has no plain part
    struct Case {
        engine::Rect rect;
        std::size_t sampled;  // quads drawn from the picture
    };
    const Case cases[] = {
        {{100, 100, 300, 160}, 4 + 4},  // four corners and four edges' outer bands (all of the right one)
        {{50, 40, 20, 200}, 4 + 2},     // narrower than its borders: they shrink and meet
    };
    for (const auto& [rect, sampled] : cases) {
        std::vector<UiVertex> vertices;
        const sdlplatform::PlainMiddle middle =
            UiGeometry(vertices).NineSlice(rect, border, 40, 40, 1.5f, Color(1, 1, 1), {}, &plainFrom);
        std::vector<engine::Rect> parts = QuadsOf(vertices);
        EXPECT_EQ(parts.size(), sampled) << "x " << rect.x;
        parts.insert(parts.end(), middle.parts.begin(), middle.parts.begin() + middle.count);
        float area = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            area += parts[i].width * parts[i].height;
            EXPECT_GE(parts[i].XMin(), rect.XMin() - 1e-3f);
            EXPECT_LE(parts[i].XMax(), rect.XMax() + 1e-3f);
            for (std::size_t k = i + 1; k < parts.size(); ++k)
                EXPECT_NEAR(Overlap(parts[i], parts[k]), 0.0f, 1e-2f) << "parts " << i << " and " << k;
        }
        EXPECT_NEAR(area, rect.width * rect.height, 1e-1f) << "x " << rect.x;
    }

    // The bottom edge's band is 4 picture pixels high on the frame and shows the picture's bottom
    // 4 of its 40 rows.
    std::vector<UiVertex> vertices;
    UiGeometry(vertices).NineSlice({0, 0, 300, 160}, border, 40, 40, 1.5f, Color(1, 1, 1), {}, &plainFrom);
    const std::vector<engine::Rect> quads = QuadsOf(vertices);
    const auto band = std::find_if(quads.begin(), quads.end(), [](const engine::Rect& q) {
        return q.XMin() == 15.0f && q.YMin() == 0.0f;
    });
    ASSERT_NE(band, quads.end());
    EXPECT_FLOAT_EQ(band->height, 6.0f);
    const UiVertex* top = &vertices[static_cast<std::size_t>(band - quads.begin()) * 6 + 2];
    EXPECT_FLOAT_EQ(top->y, 6.0f);
    EXPECT_FLOAT_EQ(top->v, 0.1f);
}

TEST_F(NineSliceTest, AMiddleDrawnPlainIntoTheEdgesLooksAsThePictureSampled) {
    // The same soft-edged picture twice; in the second one a texel of the middle differs by one
    // step, so nothing of it is plain and every part is sampled from the picture.
    engine::Picture sampled = SoftEdged();
    sampled.Pixel(15, 15)[0] = 254;
    const engine::SpriteHandle plain =
        images_.Register("Plain", SoftEdged(), engine::SpriteBorder{10, 10, 10, 10});
    const engine::SpriteHandle whole =
        images_.Register("Sampled", sampled, engine::SpriteBorder{10, 10, 10, 10});
    engine::SceneObject& canvas = MakeCanvas();
    // A backdrop large enough to be cut around what hides it.
    MakeRect(canvas, "Backdrop", {0, 0}, {720, 900}).AddComponent<engine::Image>().color =
        Color(0.2f, 0.3f, 0.4f);
    for (const auto& [handle, y] : {std::pair{plain, 100.0f}, std::pair{whole, 500.0f}}) {
        auto& image = MakeRect(canvas, "Card", {100, y}, {301, 163}).AddComponent<engine::Image>();
        image.sprite = handle;
        image.color = Color(1, 0.5f, 0.25f);
    }
    Frame();
    std::vector<std::uint8_t> a, b;
    ASSERT_TRUE(platform_->GetRenderer()->ReadPixels(96, 96, 310, 172, a));
    ASSERT_TRUE(platform_->GetRenderer()->ReadPixels(96, 496, 310, 172, b));
    ASSERT_EQ(a.size(), b.size());
    int different = 0;
    for (std::size_t i = 0; i < a.size(); ++i) different += std::abs(a[i] - b[i]) > 2 ? 1 : 0;
    EXPECT_EQ(different, 0);
    EXPECT_TRUE(ColourNear(PixelAt(100, 200), {153, 102, 83}, 8))
        << "the half see-through rim over the backdrop";
    EXPECT_TRUE(ColourNear(PixelAt(104, 200), {255, 128, 64})) << "the left edge, plain";
}

}  // namespace
}  // namespace sdltest
