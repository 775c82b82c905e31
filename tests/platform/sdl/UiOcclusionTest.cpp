// Opaque plain colours hide what lies under them: quads wholly covered are emptied, plain colour
// quads covered across their width or height are cut back to what is still seen, pictures are left
// whole unless covered, and nothing drawn above an occluder is touched. Drawn, the cut gives the same
// pixels on both sides of the covering edge.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene3d/Camera.h"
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

void AddColouredQuad(UiBatch& batch, GLuint texture, Box box, engine::Color colour,
                     const sdlplatform::ClipRect& clip = std::nullopt) {
    sdlplatform::UiGeometry(batch.Use(texture, clip))
        .Quad({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0}, {0, 0, 1, 1}, colour,
              sdlplatform::UvMap{false});
}

TEST(UiOcclusion, AWholeFrameShadeDarkensWhatIsUnderItInsteadOfBeingDrawn) {
    const glm::ivec2 frame{720, 1280};
    const engine::Color shade(0, 0, 0, 0.6f);
    UiBatch batch;
    AddColouredQuad(batch, kPicture, {0, 0, 720, 1280}, engine::Color(1, 1, 1));
    AddColouredQuad(batch, kSolid, {-10, -10, 730, 1290}, shade);
    AddColouredQuad(batch, kSolid, {100, 100, 200, 200}, engine::Color(1, 0.5f, 0));  // a panel above it
    const float under = batch.FoldShades(kSolid, frame);
    EXPECT_NEAR(under, 1.0f - 153.0f / 255.0f, 1e-6f);
    const std::vector<UiVertex>& v = batch.Vertices();
    EXPECT_EQ(v[0].r, 102);
    EXPECT_EQ(v[0].g, 102);
    EXPECT_EQ(v[0].a, 255) << "only colours are darkened";
    EXPECT_TRUE(Empty(QuadAt(batch, 6))) << "the shade itself is not drawn";
    EXPECT_EQ(v[12].r, 255) << "what is drawn above the shade keeps its colour";
    EXPECT_EQ(v[12].g, 128);
}

TEST(UiOcclusion, ShadesThatDoNotCoverTheWholeFrameInPlainBlackAreDrawn) {
    const glm::ivec2 frame{720, 1280};
    struct Case {
        const char* what;
        Box box;
        engine::Color colour;
        sdlplatform::ClipRect clip;
    };
    const Case cases[] = {
        {"a part of the frame", {0, 0, 720, 1000}, engine::Color(0, 0, 0, 0.6f), std::nullopt},
        {"not black", {0, 0, 720, 1280}, engine::Color(0.2f, 0, 0, 0.6f), std::nullopt},
        {"opaque", {0, 0, 720, 1280}, engine::Color(0, 0, 0, 1), std::nullopt},
        {"clipped", {0, 0, 720, 1280}, engine::Color(0, 0, 0, 0.6f), glm::ivec4(0, 0, 300, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiBatch batch;
        AddColouredQuad(batch, kSolid, {10, 10, 20, 20}, engine::Color(1, 1, 1));
        AddColouredQuad(batch, kSolid, c.box, c.colour, c.clip);
        EXPECT_EQ(batch.FoldShades(kSolid, frame), 1.0f);
        EXPECT_EQ(batch.Vertices()[0].r, 255);
        EXPECT_EQ(QuadAt(batch, 6), c.box);
    }
}

TEST(UiOcclusion, ShadesOverShadesMultiply) {
    UiBatch batch;
    AddColouredQuad(batch, kSolid, {10, 10, 20, 20}, engine::Color(1, 1, 1));
    AddColouredQuad(batch, kSolid, {0, 0, 720, 1280}, engine::Color(0, 0, 0, 0.5f));
    AddColouredQuad(batch, kSolid, {30, 30, 40, 40}, engine::Color(1, 1, 1));
    AddColouredQuad(batch, kSolid, {0, 0, 720, 1280}, engine::Color(0, 0, 0, 0.5f));
    const float under = batch.FoldShades(kSolid, {720, 1280});
    EXPECT_NEAR(under, (127.0f / 255.0f) * (127.0f / 255.0f), 1e-6f);
    EXPECT_NEAR(batch.Vertices()[0].r, 255 * under, 1.0);
    EXPECT_EQ(batch.Vertices()[12].r, 127);
}

using UiOcclusionDrawn = OffscreenPlatform;

TEST_F(UiOcclusionDrawn, AFoldedShadeGivesTheBlendedPixelsOverColoursPicturesAndTheScene) {
    // The 3D scene's clear colour, a plain colour, a picture and a shade over them all.
    engine::SceneObject& cameraObject = engine_->ActiveScene().CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.background = engine::Color(0.0f, 1.0f, 0.0f);
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Panel", {0, 0}, {360, 640}).AddComponent<engine::Image>().color =
        engine::Color(1, 0, 0);
    engine::Picture picture(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 128;
        }
    auto& half = MakeRect(canvas, "HalfBlue", {360, 0}, {360, 640}).AddComponent<engine::Image>();
    half.sprite = images_.Register("HalfBlue", picture);
    MakeRect(canvas, "Shade", {0, 0}, {720, 1280}).AddComponent<engine::Image>().color =
        engine::Color(0, 0, 0, 0.5f);
    Frame();
    // Each is half as bright as without the shade.
    EXPECT_TRUE(ColourNear(PixelAt(100, 100), {128, 0, 0}, 3));
    EXPECT_TRUE(ColourNear(PixelAt(100, 1000), {0, 128, 0}, 3));
    // Half blue over the green background, then halved: (0, 127, 128) / 2.
    EXPECT_TRUE(ColourNear(PixelAt(500, 100), {0, 64, 64}, 3));
}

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
