// Opaque plain colours hide what lies under them: quads wholly covered are emptied, plain colour
// quads covered across their width or height are cut back to what is still seen, pictures are left
// whole unless covered, and nothing drawn above an occluder is touched. Drawn, the cut gives the same
// pixels on both sides of the covering edge.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "platform/sdl/render/UiBatch.h"
#include "platform/sdl/render/UiGeometry.h"
#include "platform/sdl/render/UiOcclusion.h"
#include "tests/platform/sdl/OffscreenPlatform.h"

namespace sdltest {
namespace {

using sdlplatform::UiBatch;
using sdlplatform::UiVertex;

constexpr GLuint kSolid = 1;
constexpr GLuint kPicture = 2;

struct Box {
    float x0, y0, x1, y1;
    friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x0 << ", " << b.y0 << ") - (" << b.x1 << ", " << b.y1 << ")";
}

void AddQuad(UiBatch& batch, GLuint texture, Box box) {
    sdlplatform::UiGeometry(batch.Use(texture, std::nullopt))
        .Quad({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0}, {0, 0, 1, 1}, engine::Color(1, 0, 0),
              sdlplatform::UvMap{false});
}

// The extent of the quad starting at vertex `first`; an emptied quad has no area.
Box QuadAt(const UiBatch& batch, std::size_t first) {
    const std::vector<UiVertex>& v = batch.Vertices();
    Box box{v[first].x, v[first].y, v[first].x, v[first].y};
    for (std::size_t i = first; i < first + 6; ++i) {
        box.x0 = std::min(box.x0, v[i].x), box.y0 = std::min(box.y0, v[i].y);
        box.x1 = std::max(box.x1, v[i].x), box.y1 = std::max(box.y1, v[i].y);
    }
    return box;
}

bool Empty(const Box& box) {
    return box.x0 == box.x1 || box.y0 == box.y1;
}

TEST(UiOcclusion, QuadsUnderAnOpaqueRectangleAreEmptiedOrCutAndOthersStay) {
    struct Case {
        const char* what;
        GLuint texture;
        Box under;
        Box cover;
        Box expected;  // empty when the quad is gone
    };
    const Case cases[] = {
        {"wholly covered plain colour", kSolid, {10, 10, 20, 20}, {0, 0, 30, 30}, {}},
        {"wholly covered picture", kPicture, {10, 10, 20, 20}, {10, 10, 20, 20}, {}},
        {"covered across its width from above", kSolid, {0, 0, 100, 100}, {0, 60, 100, 120}, {0, 0, 100, 60}},
        {"covered across its width from below",
         kSolid,
         {0, 0, 100, 100},
         {-5, -5, 105, 30.5f},
         {0, 30.5f, 100, 100}},
        {"covered across its height from the left",
         kSolid,
         {0, 0, 100, 100},
         {0, 0, 40, 100},
         {40, 0, 100, 100}},
        {"covered across its height from the right",
         kSolid,
         {0, 0, 100, 100},
         {70, -1, 100, 101},
         {0, 0, 70, 100}},
        {"a hole in the middle leaves it whole",
         kSolid,
         {0, 0, 100, 100},
         {20, 20, 80, 80},
         {0, 0, 100, 100}},
        {"a band across a picture leaves it whole",
         kPicture,
         {0, 0, 100, 100},
         {0, 60, 100, 120},
         {0, 0, 100, 100}},
        {"apart", kSolid, {0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 10, 10}},
        {"touching edges only", kSolid, {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiBatch batch;
        AddQuad(batch, c.texture, c.under);
        batch.AddOccluder(c.cover.x0, c.cover.y0, c.cover.x1, c.cover.y1);
        AddQuad(batch, kSolid, c.cover);
        batch.HideCovered(kSolid);
        const Box after = QuadAt(batch, 0);
        if (Empty(c.expected)) {
            EXPECT_TRUE(Empty(after)) << after;
        } else {
            EXPECT_EQ(after, c.expected);
        }
        // The occluder itself is never touched.
        EXPECT_EQ(QuadAt(batch, 6), c.cover);
    }
}

TEST(UiOcclusion, OnlyWhatWasDrawnBeforeTheOccluderIsHidden) {
    UiBatch batch;
    batch.AddOccluder(0, 0, 100, 100);
    AddQuad(batch, kSolid, {0, 0, 100, 100});
    AddQuad(batch, kSolid, {10, 10, 20, 20});  // drawn on top: seen
    batch.HideCovered(kSolid);
    EXPECT_EQ(QuadAt(batch, 6), (Box{10, 10, 20, 20}));
}

TEST(UiOcclusion, TrianglesThatAreNotQuadsAreLeftAlone) {
    UiBatch batch;
    std::vector<UiVertex>& out = batch.Use(kSolid, std::nullopt);
    // A fan of two triangles that is no axis-aligned quad, wholly under the occluder.
    for (const auto& [x, y] :
         std::vector<std::pair<float, float>>{{10, 10}, {20, 10}, {15, 20}, {10, 10}, {15, 20}, {5, 15}}) {
        out.push_back(UiVertex{x, y});
    }
    const std::vector<UiVertex> before = batch.Vertices();
    batch.AddOccluder(0, 0, 100, 100);
    AddQuad(batch, kSolid, {0, 0, 100, 100});
    batch.HideCovered(kSolid);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(batch.Vertices()[i].x, before[i].x) << i;
        EXPECT_EQ(batch.Vertices()[i].y, before[i].y) << i;
    }
}

using UiOcclusionDrawn = OffscreenPlatform;

TEST_F(UiOcclusionDrawn, ACutBackgroundMeetsTheBandOnTheSamePixelRow) {
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Background", {0, 0}, {720, 1280}).AddComponent<engine::Image>().color =
        engine::Color(0, 0, 1);
    // A band over the top with a fractional lower edge: the pixel row whose centre lies below the
    // edge stays background, the next is band, cut or not.
    MakeRect(canvas, "Band", {0, 853.2f}, {720, 426.8f}).AddComponent<engine::Image>().color =
        engine::Color(1, 1, 0);
    MakeRect(canvas, "Button", {100, 300}, {200, 100}).AddComponent<engine::Image>().color =
        engine::Color(1, 0, 0);
    Frame();
    for (int x : {0, 360, 719}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(ColourNear(PixelAt(x, 852), {0, 0, 255}));
        EXPECT_TRUE(ColourNear(PixelAt(x, 853), {255, 255, 0}));
        EXPECT_TRUE(ColourNear(PixelAt(x, 1279), {255, 255, 0}));
        EXPECT_TRUE(ColourNear(PixelAt(x, 0), {0, 0, 255}));
    }
    EXPECT_TRUE(ColourNear(PixelAt(150, 350), {255, 0, 0}));
    EXPECT_TRUE(ColourNear(PixelAt(99, 350), {0, 0, 255}));
}

}  // namespace
}  // namespace sdltest
