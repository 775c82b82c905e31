// The GL renderer drawing offscreen, read back through ReadPixels: plain colours, pictures with uv
// rectangles, nine-slice borders, fills, masks, text, 3D meshes with depth, render textures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/render/GlRenderer.h"
#include "tests/platform/sdl/OffscreenPlatform.h"
#include "tests/support/AllocationCounter.h"

namespace sdltest {
namespace {

using engine::Color;

// A picture of four quadrants, top row first: red, green / blue, white.
engine::Picture Quadrants(int side) {
    // Rows count from the top, as the picture stores them, while the tests read the screen from
    // the bottom.
    engine::Picture picture(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // With a side of 64 the halves meet at 32: pixel (40, 10) is right and not bottom,
            // which gives red 0, green 255, blue 0. An odd side makes the right and bottom halves
            // one pixel larger.
            const bool right = x >= side / 2, bottom = y >= side / 2;
            // White needs all three channels, so the lower right quadrant appears in the red and
            // green conditions as well as in the blue one.
            const std::uint8_t r = (!bottom && !right) || (bottom && right) ? 255 : 0;
            const std::uint8_t g = (!bottom && right) || (bottom && right) ? 255 : 0;
            const std::uint8_t b = bottom ? 255 : 0;
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    }
    return picture;
}

using RendererTest = OffscreenPlatform;

TEST_F(RendererTest, APlainColourFillsItsRectangleAndNothingElse) {
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Red", {100, 200}, {50, 40}).AddComponent<engine::Image>().color = Color(1, 0, 0);
    Frame();
    // The pixel positions in these tests rest on this size.
    EXPECT_EQ(platform_->ScreenSize(), glm::ivec2(720, 1280));
    // The rectangle covers x 100 to 150 and y 200 to 240. The probes sit one or two pixels inside
    // two opposite corners and just outside all four edges, so a shift or a wrong size of a few
    // pixels shows.
    EXPECT_TRUE(ColourNear(PixelAt(101, 201), {255, 0, 0}));
    EXPECT_TRUE(ColourNear(PixelAt(148, 238), {255, 0, 0}));
    EXPECT_TRUE(ColourNear(PixelAt(99, 210), {0, 0, 0}));
    EXPECT_TRUE(ColourNear(PixelAt(151, 210), {0, 0, 0}));
    EXPECT_TRUE(ColourNear(PixelAt(120, 241), {0, 0, 0}));
    EXPECT_TRUE(ColourNear(PixelAt(120, 198), {0, 0, 0}));
}

TEST_F(RendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    engine::SceneObject& back = MakeCanvas();
    // This canvas is made first and would lie below the other by creation; the higher sort order
    // is what lifts it.
    back.GetComponent<engine::Canvas>()->sortOrder = 5;
    MakeRect(back, "Green", {0, 0}, {100, 100}).AddComponent<engine::Image>().color = Color(0, 1, 0);
    engine::SceneObject& front = MakeCanvas();
    MakeRect(front, "Red", {0, 0}, {100, 100}).AddComponent<engine::Image>().color = Color(1, 0, 0);
    // A later sibling of the red square, over its right half alone, so x 25 shows plain red and x
    // 75 the blend.
    MakeRect(front, "HalfBlue", {50, 0}, {50, 100}).AddComponent<engine::Image>().color =
        Color(0, 0, 1, 0.5f);
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(25, 50), {0, 255, 0})) << "sort order 5 draws over sort order 0";
    // Changes the object tree between two frames. The new rectangle is inactive and must leave no
    // trace in the next one.
    MakeRect(back, "Hidden", {0, 0}, {100, 100}).SetActive(false);
    back.GetComponent<engine::Canvas>()->sortOrder = -1;
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(25, 50), {255, 0, 0}));
    // Half of blue 255 over half of red 255 gives 127.5 in both channels; the wider tolerance of 8
    // leaves room for rounding in the blend.
    EXPECT_TRUE(ColourNear(PixelAt(75, 50), {128, 0, 128}, 8)) << "half-transparent blue over red";
}

// The picture has a different colour in each quadrant, so one drawn upside down or mirrored fails
// at several probes.
TEST_F(RendererTest, PicturesShowUprightAndRawImagesShowTheirUvRectangle) {
    const engine::SpriteHandle sprite = images_.Register("Quadrants", Quadrants(64));
    ASSERT_FALSE(sprite.IsEmpty());
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Image", {0, 0}, {200, 200}).AddComponent<engine::Image>().sprite = sprite;
    // A sprite handle carrying only the name is found by name.
    MakeRect(canvas, "ByName", {400, 0}, {200, 200}).AddComponent<engine::Image>().sprite =
        engine::SpriteHandle{"Quadrants", 0, {}};
    struct Case {
        engine::Rect uv;
        Rgb expected;
    };
    // The v axis of a uv rectangle runs upward: a rectangle starting at v 0.5 picks the upper
    // half, though the picture itself is stored top row first.
    const Case cases[] = {
        {{0.0f, 0.5f, 0.5f, 0.5f}, {255, 0, 0}},      // upper left
        {{0.5f, 0.5f, 0.5f, 0.5f}, {0, 255, 0}},      // upper right
        {{0.0f, 0.0f, 0.5f, 0.5f}, {0, 0, 255}},      // lower left
        {{0.5f, 0.0f, 0.5f, 0.5f}, {255, 255, 255}},  // lower right
    };
    // The squares stand side by side at x 0, 100, 200 and 300, above the two images, so one frame
    // answers for all cases.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        engine::SceneObject& object =
            MakeRect(canvas, "Raw", {static_cast<float>(i) * 100.0f, 400}, {80, 80});
        auto& raw = object.AddComponent<engine::RawImage>();
        raw.texture = sprite.texture;
        raw.uvRect = cases[i].uv;
    }
    Frame();
    // Both images are 200 wide and high, so offsets 40 and 160 fall well inside the lower or left
    // and the upper or right half.
    for (int x : {0, 400}) {
        EXPECT_TRUE(ColourNear(PixelAt(x + 40, 160), {255, 0, 0})) << "upper left at x " << x;
        EXPECT_TRUE(ColourNear(PixelAt(x + 160, 160), {0, 255, 0})) << "upper right at x " << x;
        EXPECT_TRUE(ColourNear(PixelAt(x + 40, 40), {0, 0, 255})) << "lower left at x " << x;
        EXPECT_TRUE(ColourNear(PixelAt(x + 160, 40), {255, 255, 255})) << "lower right at x " << x;
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Offset 40 is the centre of the 80-pixel square, far from edges where filtering could mix
        // colours.
        EXPECT_TRUE(ColourNear(PixelAt(static_cast<int>(i) * 100 + 40, 440), cases[i].expected))
            << "case " << i;
    }

    // Registering the name again replaces the pixels under the same handle.
    engine::Picture grey(4, 4);
    // Four bytes to a pixel: indices 3, 7, 11 and so on are alpha and stay opaque, the rest become
    // grey.
    for (std::size_t i = 0; i < grey.rgba.size(); ++i) grey.rgba[i] = (i % 4 == 3) ? 255 : 100;
    // The new picture is 4 x 4 where the old one was 64 x 64, and the id must stay the same,
    // because components go on holding the old handle.
    EXPECT_EQ(images_.Register("Quadrants", grey).id, sprite.id);
    Frame();
    // The image was given no new sprite, so grey here means its old handle leads to the new
    // pixels.
    EXPECT_TRUE(ColourNear(PixelAt(40, 160), {100, 100, 100}));
}

TEST_F(RendererTest, APictureThatKeepsItsProportionsSitsCentredInAWideRectangle) {
    const engine::SpriteHandle sprite = images_.Register("Square", Quadrants(64));
    engine::SceneObject& canvas = MakeCanvas();
    // The same square picture in two equal wide rectangles, one above the other; the flag is the
    // one difference that matters.
    for (const auto& [name, y, keep] :
         {std::tuple{"Stretched", 0.0f, false}, std::tuple{"Kept", 300.0f, true}}) {
        auto& image = MakeRect(canvas, name, {100, y}, {400, 200}).AddComponent<engine::Image>();
        image.sprite = sprite;
        // Kept proportions scale the 64 x 64 picture to the smaller side, 200 x 200. Centred in x
        // 100 to 500 it covers x 200 to 400, which is where the probes below expect its edges.
        image.preserveAspect = keep;
    }
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(110, 150), {255, 0, 0})) << "stretched: red from the left edge";
    EXPECT_TRUE(ColourNear(PixelAt(110, 450), {0, 0, 0})) << "kept: nothing left of the square";
    EXPECT_TRUE(ColourNear(PixelAt(210, 450), {255, 0, 0})) << "kept: the square from x 200";
    EXPECT_TRUE(ColourNear(PixelAt(390, 310), {255, 255, 255})) << "kept: its lower right quadrant";
    EXPECT_TRUE(ColourNear(PixelAt(490, 450), {0, 0, 0})) << "kept: nothing right of it";
}

TEST_F(RendererTest, NineSliceKeepsBordersAtTheirSize) {
    // 30 x 30: a 10-pixel red frame around a blue middle.
    engine::Picture framed(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // The frame takes texels 0 to 9 and 20 to 29 in both directions, exactly the border of
            // 10 registered below.
            const bool edge = x < 10 || x >= 20 || y < 10 || y >= 20;
            std::uint8_t* p = framed.Pixel(x, y);
            p[0] = edge ? 255 : 0, p[1] = 0, p[2] = edge ? 0 : 255, p[3] = 255;
        }
    }
    auto& image = MakeRect(MakeCanvas(), "Panel", {100, 100}, {400, 200}).AddComponent<engine::Image>();
    image.sprite = images_.Register("Framed", framed, engine::SpriteBorder{10, 10, 10, 10});
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(104, 104), {255, 0, 0})) << "corner";
    EXPECT_TRUE(ColourNear(PixelAt(300, 104), {255, 0, 0})) << "bottom edge stays 10 pixels high";
    EXPECT_TRUE(ColourNear(PixelAt(104, 200), {255, 0, 0})) << "left edge stays 10 pixels wide";
    // This probe tells slicing from plain stretching. Stretched from 30 to 400 pixels, the left
    // frame would be about 133 wide and x 130, 30 pixels in, would still be red; sliced, it ends
    // at x 110.
    EXPECT_TRUE(ColourNear(PixelAt(130, 200), {0, 0, 255})) << "the middle stretches";
    // The far side of the middle: x 470 and y 270 are 20 pixels short of the right and top
    // borders, which begin at 490 and 290.
    EXPECT_TRUE(ColourNear(PixelAt(470, 270), {0, 0, 255}));
}

TEST_F(RendererTest, APlainMiddleOfANineSliceIsDrawnAsItsTintedColour) {
    // A 10-pixel red frame; the blue-green middle reaches two texels under the frame, so filtering at
    // the middle's edges sees one colour.
    engine::Picture framed(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // The colour changes at texels 8 and 22, two texels outside the middle slice, which
            // runs from 10 to 20.
            const bool edge = x < 8 || x >= 22 || y < 8 || y >= 22;
            std::uint8_t* p = framed.Pixel(x, y);
            p[0] = edge ? 255 : 0, p[1] = edge ? 0 : 200, p[2] = edge ? 0 : 255, p[3] = 255;
        }
    }
    auto& image = MakeRect(MakeCanvas(), "Panel", {100, 100}, {400, 200}).AddComponent<engine::Image>();
    image.sprite = images_.Register("FramedPlain", framed, engine::SpriteBorder{10, 10, 10, 10});
    // The tint multiplies each channel: the middle's green 200 becomes 100, while the red frame
    // has no green to lose and looks unchanged.
    image.color = Color(1, 0.5f, 1);
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(103, 103), {255, 0, 0})) << "corner";
    EXPECT_TRUE(ColourNear(PixelAt(300, 103), {255, 0, 0})) << "bottom edge";
    EXPECT_TRUE(ColourNear(PixelAt(300, 200), {0, 100, 255})) << "the middle, tinted";
    // One pixel inside the middle, whose lower left corner is at 110. Red filtered in from the
    // frame would show here first.
    EXPECT_TRUE(ColourNear(PixelAt(111, 111), {0, 100, 255})) << "the middle's corner";
    // Were the middle drawn from the picture as well, the colours would be the same; the count
    // tells the two ways apart.
    EXPECT_EQ(platform_->Gl().LastUiDrawCount(), 2u) << "the frame's picture, then the middle's plain colour";
}

TEST_F(RendererTest, FillsShowTheirFraction) {
    struct Case {
        engine::ImageFill method;
        float amount;
        // Turns the direction round: a horizontal fill then grows from the right, a radial one
        // runs anticlockwise from the top.
        bool fromEnd;
        // Lower left, lower right, upper left, upper right quarter centres: filled or not.
        bool ll, lr, ul, ur;
    };
    // Radial fills start at the top and run clockwise. A quarter covers the upper right; three
    // quarters add the lower right and lower left and leave the upper left empty. An amount of 0
    // must draw nothing at all.
    const Case cases[] = {
        {engine::ImageFill::Horizontal, 0.5f, false, true, false, true, false},
        {engine::ImageFill::Horizontal, 0.5f, true, false, true, false, true},
        {engine::ImageFill::Vertical, 0.5f, false, true, true, false, false},
        {engine::ImageFill::Radial, 0.25f, false, false, false, false, true},
        {engine::ImageFill::Radial, 0.25f, true, false, false, true, false},
        {engine::ImageFill::Radial, 0.75f, false, true, true, false, true},
        {engine::ImageFill::Radial, 0.0f, false, false, false, false, false},
    };
    engine::SceneObject& canvas = MakeCanvas();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Seven squares, 100 apart: the last one spans x 600 to 680 and still fits the 720-pixel
        // screen.
        auto& image = MakeRect(canvas, "Fill", {static_cast<float>(i) * 100.0f, 0}, {80, 80})
                          .AddComponent<engine::Image>();
        image.color = Color(1, 1, 0);
        image.fillMethod = cases[i].method;
        image.fillFromEnd = cases[i].fromEnd;
        image.SetFillAmount(cases[i].amount);
    }
    Frame();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int x = static_cast<int>(i) * 100;
        // Exact equality: a pixel with a blended edge counts as not filled. The probes at 20 and
        // 60 keep 20 pixels away from the middle lines at 40, where the fills end.
        const auto at = [&](int dx, int dy) { return PixelAt(x + dx, dy) == Rgb{255, 255, 0}; };
        EXPECT_EQ(at(20, 20), cases[i].ll) << "case " << i << " lower left";
        EXPECT_EQ(at(60, 20), cases[i].lr) << "case " << i << " lower right";
        EXPECT_EQ(at(20, 60), cases[i].ul) << "case " << i << " upper left";
        EXPECT_EQ(at(60, 60), cases[i].ur) << "case " << i << " upper right";
    }
}

TEST_F(RendererTest, AMaskClipsItsDescendants) {
    // The mask covers x 100 to 200 and y 100 to 200. The content would reach from x 50 to 350 and
    // from y 120 to 170, so it is cut on the left and right but not in height.
    engine::SceneObject& viewport = MakeRect(MakeCanvas(), "Viewport", {100, 100}, {100, 100});
    viewport.AddComponent<engine::RectMask>();
    // The content is wider than the viewport and starts left of it; relative to the viewport.
    MakeRect(viewport, "Content", {-50, 20}, {300, 50}).AddComponent<engine::Image>().color = Color(0, 1, 1);
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(101, 140), {0, 255, 255}));
    EXPECT_TRUE(ColourNear(PixelAt(198, 140), {0, 255, 255}));
    EXPECT_TRUE(ColourNear(PixelAt(90, 140), {0, 0, 0})) << "left of the mask";
    EXPECT_TRUE(ColourNear(PixelAt(230, 140), {0, 0, 0})) << "right of the mask";
    // Counting the whole screen catches stray pixels that the four probes miss: 100 pixels of the
    // mask's width times 50 of the content's height.
    EXPECT_EQ(LitPixels(0, 0, 720, 1280), 100 * 50);
}

TEST_F(RendererTest, ArabicTextDrawsInsideItsRectangleOnly) {
    engine::SceneObject& label = MakeRect(MakeCanvas(), "Label", {100, 600}, {500, 120});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "تسجيل الدخول";
    text.fontSize = 48.0f;
    text.rightToLeft = true;
    text.color = Color(1, 1, 1);
    Frame();
    EXPECT_GT(LitPixels(100, 600, 500, 120), 500);
    // Four strips, below, above, left and right, which together with the label's rectangle tile
    // the whole screen; one glyph pixel outside is enough to fail.
    EXPECT_EQ(LitPixels(0, 0, 720, 600), 0);
    EXPECT_EQ(LitPixels(0, 720, 720, 560), 0);
    EXPECT_EQ(LitPixels(0, 600, 100, 120), 0);
    EXPECT_EQ(LitPixels(600, 600, 120, 120), 0);
    // In a right-to-left paragraph the column is read in its direction: left is the start, on the right.
    text.alignment = engine::Alignment::MiddleLeft;
    Frame();
    // The label spans x 100 to 600. The text has to reach its right half and leave the leftmost
    // 150 pixels empty.
    EXPECT_GT(LitPixels(350, 600, 250, 120), 0);
    EXPECT_EQ(LitPixels(100, 600, 150, 120), 0);
}

// A camera at (0, 0, -5) looking along +z, and two boxes: a red one near, a larger blue one far.
void AddBoxes(engine::Engine& engine, engine::RenderTexture target = {}) {
    engine::SceneObject& cameraObject = engine.ActiveScene().CreateObject("Camera");
    cameraObject.transform.SetLocalPosition({0, 0, -5});
    cameraObject.AddComponent<engine::Camera>().targetTexture = target;
    engine::SceneObject& near = engine.ActiveScene().CreateObject("Near");
    auto& nearRenderer = near.AddComponent<engine::MeshRenderer>();
    nearRenderer.SetMesh(engine::Mesh::Box({1, 1, 1}));
    nearRenderer.material = engine::Material{"Red", Color(1, 0, 0), {}, false};
    // Drawn after the near box: only the depth test keeps it behind.
    engine::SceneObject& far = engine.ActiveScene().CreateObject("Far");
    // Its front lies at z 2.5, 7.5 units from the camera, against 4.5 for the near box's front at
    // z -0.5.
    far.transform.SetLocalPosition({0, 0, 3});
    auto& farRenderer = far.AddComponent<engine::MeshRenderer>();
    farRenderer.SetMesh(engine::Mesh::Box({4, 4, 1}));
    farRenderer.material = engine::Material{"Blue", Color(0, 0, 1), {}, false};
}

TEST_F(RendererTest, MeshesDrawWithDepthThroughTheCamera) {
    AddBoxes(*engine_);
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(360, 640), {255, 0, 0})) << "the near box hides the far one";
    // At 60 degrees of view a unit is 640 / (4.5 tan 30°) = 246 pixels at the near front and 148
    // at the far one. The near box so reaches 123 pixels from the centre and the far one 296; 200
    // lies between.
    EXPECT_TRUE(ColourNear(PixelAt(360, 640 + 200), {0, 0, 255})) << "the far box around it";
    // 350 pixels left of the centre, past the far box's 296, so the background shows.
    EXPECT_TRUE(ColourNear(PixelAt(10, 10), {0, 0, 0}));
}

// Opaque meshes under one root are drawn together; a colour or a place changed shows next frame.
TEST_F(RendererTest, MeshesUnderOneRootDrawTogetherAndFollowTheirChanges) {
    engine::SceneObject& cameraObject = engine_->ActiveScene().CreateObject("Camera");
    cameraObject.transform.SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();
    engine::SceneObject& board = engine_->ActiveScene().CreateObject("Board");
    // Pointers to components owned by the scene; they are used after further bars have been added
    // and must stay valid until the test ends.
    std::vector<engine::MeshRenderer*> bars;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& bar = board.CreateChild("Bar" + std::to_string(i));
        // Places the bars at x -2, 0 and 2 relative to the board, so that turning the board
        // carries them along.
        bar.transform.SetLocalPosition({static_cast<float>(i - 1) * 2.0f, 0, 0});
        auto& renderer = bar.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(engine::Mesh::Box({1, 3, 1}));
        renderer.material = engine::Material{"Grey", Color(0.5f, 0.5f, 0.5f), {}, false};
        renderer.backFacesHidden = true;
        bars.push_back(&renderer);
    }
    // Drawn alone: see-through.
    bars[2]->material.color = Color(0, 0, 1, 0.5f);
    Frame();
    EXPECT_EQ(platform_->Gl().LastMeshDrawCount(), 2u) << "one batch of the opaque bars, one see-through bar";
    // 9.5 units from the camera to the bars' fronts: 640 / (9.5 tan 30°) = 117 pixels a unit.
    const auto column = [&](int bar) { return 360 + (bar - 1) * 233; };
    EXPECT_TRUE(ColourNear(PixelAt(column(0), 640), {128, 128, 128}));
    EXPECT_TRUE(ColourNear(PixelAt(column(1), 640), {128, 128, 128}));
    // Half of blue 255 over black is 127.5, so the see-through bar reads as 128.
    EXPECT_TRUE(ColourNear(PixelAt(column(2), 640), {0, 0, 128}));

    // Written straight into the material, with no call to tell the renderer. The batch must pick
    // up the new colour and leave the other bar in it grey.
    bars[1]->material.color = Color(1, 0, 0);
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(column(1), 640), {255, 0, 0})) << "a colour changed in place";
    EXPECT_TRUE(ColourNear(PixelAt(column(0), 640), {128, 128, 128}));

    // Three units up is 350 pixels. The bar is three units high, so it now spans roughly 175 to
    // 525 pixels above the centre and its old place is empty.
    bars[0]->Object().transform.SetLocalPosition({-2, 3, 0});
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(column(0), 640), {0, 0, 0})) << "moved away";
    EXPECT_TRUE(ColourNear(PixelAt(column(0), 640 + 350), {128, 128, 128})) << "and drawn where it went";

    // Half a turn about z maps (x, y) to (-x, -y). The bar at (-2, 3) goes to (2, -3), the
    // see-through one changes from the right column to the left, and the middle one stays on the
    // axis.
    board.transform.SetLocalRotation(glm::quat(glm::vec3(0.0f, 0.0f, 3.14159265f)));
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(column(2), 640 - 350), {128, 128, 128})) << "the root turned: all turn";
    EXPECT_TRUE(ColourNear(PixelAt(column(1), 640), {255, 0, 0}));
    EXPECT_TRUE(ColourNear(PixelAt(column(0), 640), {0, 0, 128}));
}

// A face seen from behind is drawn unless its renderer hides back faces.
TEST_F(RendererTest, BackFacesAreSkippedOnlyWhereTheRendererHidesThem) {
    engine::SceneObject& cameraObject = engine_->ActiveScene().CreateObject("Camera");
    cameraObject.transform.SetLocalPosition({0, 0, -5});
    cameraObject.AddComponent<engine::Camera>();
    engine::SceneObject& face = engine_->ActiveScene().CreateObject("Face");
    auto& renderer = face.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Quad({2, 2}));
    renderer.material = engine::Material{"Green", Color(0, 1, 0), {}, false};
    // The four cases cross both settings with both sides of the face; just one combination may
    // leave the screen black.
    struct Case {
        const char* what;
        bool hidden;
        float turn;  // about y, in radians
        bool seen;
    };
    const Case cases[] = {
        {"front, drawn whole", false, 0.0f, true},
        {"front, back faces hidden", true, 0.0f, true},
        {"back, drawn whole", false, 3.14159265f, true},
        {"back, back faces hidden", true, 3.14159265f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switched on the same renderer between frames, so the setting has to take effect on a
        // mesh that is already in use.
        renderer.backFacesHidden = c.hidden;
        face.transform.SetLocalRotation(glm::quat(glm::vec3(0.0f, c.turn, 0.0f)));
        Frame();
        EXPECT_TRUE(ColourNear(PixelAt(360, 640), c.seen ? Rgb{0, 255, 0} : Rgb{0, 0, 0}));
    }
    // A box seen from outside keeps its front.
    renderer.SetMesh(engine::Mesh::Box({2, 2, 2}));
    renderer.backFacesHidden = true;
    // glm::quat takes w first, so this is the identity and undoes the half turn of the last case.
    face.transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    Frame();
    EXPECT_TRUE(ColourNear(PixelAt(360, 640), {0, 255, 0}));
}

TEST_F(RendererTest, LitMeshesAreShadedByFaceAndTexturedOnes) {
    engine::SceneObject& cameraObject = engine_->ActiveScene().CreateObject("Camera");
    cameraObject.transform.SetLocalPosition({0, 0, -5});
    cameraObject.AddComponent<engine::Camera>();
    engine::SceneObject& box = engine_->ActiveScene().CreateObject("Box");
    // Tilted about two axes, so that the camera sees more than one face; seen straight on, the box
    // would show a single shade.
    box.transform.SetLocalRotation(glm::quat(glm::vec3(0.5f, 0.6f, 0.0f)));
    auto& renderer = box.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Box({2, 2, 2}));
    renderer.material = engine::Material{"Lit", Color(1, 1, 1), {}, true};
    Frame();
    // Two visible faces catch different amounts of light.
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(platform_->GetRenderer()->ReadPixels(0, 0, 720, 1280, rgb));
    std::set<int> shades;
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        // Red alone stands for the brightness, as the box is white. Values up to 16 are
        // background, and dividing by 8 puts close shades together: 200 and 207 both give 25.
        if (rgb[i] > 16) shades.insert(rgb[i] / 8);
    }
    EXPECT_GE(shades.size(), 2u);

    // Unlit this time, so the picture's colours arrive unshaded and can be compared directly.
    renderer.material =
        engine::Material{"Textured", Color(1, 1, 1), images_.Register("Quads", Quadrants(8)).texture, false};
    // Back to no rotation, which turns the front face square to the camera for the probes below.
    box.transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    Frame();
    // The front face shows the picture upright: red upper left, white lower right.
    EXPECT_TRUE(ColourNear(PixelAt(360 - 120, 640 + 120), {255, 0, 0}));
    // The front face is 4 units away, 277 pixels a unit, so it reaches 277 pixels from the centre
    // and 120 lies well inside a quadrant.
    EXPECT_TRUE(ColourNear(PixelAt(360 + 120, 640 - 120), {255, 255, 255}));
}

TEST_F(RendererTest, ACameraDrawsIntoItsRenderTextureShownByARawImage) {
    const engine::RenderTexture target = engine::RenderTexture::Create(256, 256, "Board");
    AddBoxes(*engine_, target);
    auto& raw = MakeRect(MakeCanvas(), "BoardView", {0, 0}, {256, 256}).AddComponent<engine::RawImage>();
    // The raw image finds the camera's target by the same name and id, so the handle must be built
    // from the texture the camera was given.
    raw.texture = engine::TextureHandle{target.name, target.id};
    Frame();
    Frame();  // the texture exists from the first frame on
    EXPECT_TRUE(ColourNear(PixelAt(128, 128), {255, 0, 0}));
    // In a picture 256 pixels high the near box reaches about 25 pixels from the centre and the
    // far one about 59, so 40 up shows blue.
    EXPECT_TRUE(ColourNear(PixelAt(128, 128 + 40), {0, 0, 255}));
    EXPECT_TRUE(ColourNear(PixelAt(400, 128), {0, 0, 0})) << "nothing drawn to the screen by that camera";
}

// Once a scene is built and drawn, its frames reuse every buffer and list: no heap allocation on
// the drawing thread (the board scenes turn at 60 frames a second on a small machine).
TEST_F(RendererTest, FramesOfABuiltSceneAllocateNothing) {
    AddBoxes(*engine_);
    engine::SceneObject& lit = engine_->ActiveScene().CreateObject("Lit");
    auto& litRenderer = lit.AddComponent<engine::MeshRenderer>();
    litRenderer.SetMesh(engine::Mesh::Box({1, 1, 1}));
    litRenderer.material = engine::Material{
        "Textured", Color(1, 1, 1), images_.Register("AQuiteLongPictureName", Quadrants(8)).texture, true};
    engine::SceneObject& canvas = MakeCanvas();
    auto& timer = MakeRect(canvas, "Timer", {20, 20}, {200, 200}).AddComponent<engine::Image>();
    timer.fillMethod = engine::ImageFill::Radial;
    timer.SetFillAmount(0.6f);
    auto& text = MakeRect(canvas, "Label", {100, 1000}, {500, 120}).AddComponent<engine::Text>();
    text.text = "A label longer than a short string's room";
    text.fontSize = 40.0f;
    text.color = Color(1, 1, 1);
    MakeRect(canvas, "Shade", {0, 0}, {720, 1280}).AddComponent<engine::Image>().color = Color(0, 0, 0, 0.5f);
    // Makes the five frames below draw although nothing in them moves; kept frames would not run
    // the drawing code that has to warm up.
    platform_->Gl().SetDrawEveryFrame(true);
    std::vector<std::uint8_t> pixel;
    // One pixel is three bytes, so the vector has its room before counting starts.
    pixel.reserve(3);
    for (int i = 0; i < 5; ++i) Frame();
    // One reading before the count begins, so that whatever the first ReadPixels needs is not
    // charged to the frames.
    ASSERT_TRUE(platform_->GetRenderer()->ReadPixels(360, 640, 1, 1, pixel));
    // Counts from here on and for this thread; what happened while building and warming up is left
    // out.
    const test_support::ThreadAllocationScope scope;
    for (int i = 0; i < 10; ++i) {
        // A new angle each time, so the frames have fresh transforms to work out and are not mere
        // repeats of one another.
        lit.transform.SetLocalRotation(glm::quat(glm::vec3(0.1f * static_cast<float>(i), 0.3f, 0.0f)));
        Frame();
        ASSERT_TRUE(platform_->GetRenderer()->ReadPixels(360, 640, 1, 1, pixel));
    }
    EXPECT_EQ(scope.Count(), 0u);
    // Five frames to warm up and ten measured: proof that the zero above was not reached by
    // skipping the drawing.
    EXPECT_GE(platform_->Gl().DrawnFrames(), 15u);
}

TEST_F(RendererTest, ReadPixelsRefusesRectanglesOutsideTheFrame) {
    std::vector<std::uint8_t> rgb;
    // A frame has to be drawn first, so that there is something for the last call to read.
    Frame();
    // Starts inside but ends at 740, past the width of 720.
    EXPECT_FALSE(platform_->GetRenderer()->ReadPixels(700, 0, 40, 10, rgb));
    EXPECT_FALSE(platform_->GetRenderer()->ReadPixels(-1, 0, 10, 10, rgb));
    // A width of zero is refused too, rather than answered with an empty result.
    EXPECT_FALSE(platform_->GetRenderer()->ReadPixels(0, 0, 0, 10, rgb));
    EXPECT_TRUE(platform_->GetRenderer()->ReadPixels(0, 0, 720, 1280, rgb));
    // Three bytes a pixel, without alpha or padding at the ends of rows.
    EXPECT_EQ(rgb.size(), 720u * 1280u * 3u);
}

}  // namespace
}  // namespace sdltest

namespace sdltest {
namespace {

// The same shaders on desktop GL 3.3 core, where the machine offers it.
TEST(DesktopGl, DrawsAPlainColourAndAMesh) {
    // The final 0 leaves a driver already chosen in the environment in place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::CapturingLogSink log;
    sdlplatform::SdlPlatformOptions options;
    options.vsync = false;
    options.audio = false;
    options.desktopGlFirst = true;
    auto platform = sdlplatform::SdlPlatform::Create(options);
    if (platform == nullptr) GTEST_SKIP() << "no GL context can be made here";
    // Asking for desktop GL first does not promise it: creation can also end with an ES context,
    // and then this test has nothing of its own to show.
    if (platform->Window().IsEs())
        GTEST_SKIP() << "no desktop GL 3.3 core here; the ES tests cover the renderer";
    {
        // The inner block ends the engine's life before the platform's, which it holds on to while
        // it runs.
        engine::Engine engine(*platform);
        AddBoxes(engine);
        engine::SceneObject& canvas = engine.ActiveScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& corner = canvas.CreateChild("Corner");
        corner.AddComponent<engine::RectTransform>().Place({0, 0}, {100, 100}, {50, 50});
        corner.AddComponent<engine::Image>().color = engine::Color(0, 1, 0);
        engine.Step();
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(platform->GetRenderer()->ReadPixels(50, 50, 1, 1, rgb));
        EXPECT_TRUE(ColourNear({rgb[0], rgb[1], rgb[2]}, {0, 255, 0}));
        ASSERT_TRUE(platform->GetRenderer()->ReadPixels(360, 640, 1, 1, rgb));
        // The centre belongs to both boxes; red means that the depth test works in this context
        // too.
        EXPECT_TRUE(ColourNear({rgb[0], rgb[1], rgb[2]}, {255, 0, 0}));
    }
}

}  // namespace
}  // namespace sdltest
