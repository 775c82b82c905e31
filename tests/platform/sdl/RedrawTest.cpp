// The renderer draws a frame only when it would differ from the one shown: a still scene draws once
// and then keeps its frame; a text change, a click whose listener changes the screen, an animation,
// a new picture revision and a forced redraw each draw again, and the kept frame reads back whole.
// A change in a part of the screen redraws that part alone, to the same pixels as a whole redraw.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdl/render/GlRenderer.h"
#include "tests/platform/sdl/OffscreenPlatform.h"

namespace sdltest {
namespace {

using engine::Color;

// Widens its image by a pixel every frame while `playing`.
class GrowingBar : public engine::Component {
public:
    // Public, so that a test can stop the growth between two frames while the object and its image
    // stay in the scene.
    bool playing = true;
    void OnFrame() override {
        if (!playing) return;
        // The component must sit on an object that has a RectTransform, for the pointer is used
        // without a check.
        auto* rect = Object().GetComponent<engine::RectTransform>();
        // Moving offsetMax alone pushes the right edge out and leaves the left edge where it was.
        rect->offsetMax.x += 1.0f;
    }
};

// The tests judge by the renderer's running counters. Frames run to build or settle a scene are
// counted too, so a test takes a reading first and compares the difference.
class RedrawTest : public OffscreenPlatform {
protected:
    std::uint64_t Drawn() { return platform_->Gl().DrawnFrames(); }
    // Frames drawn over `count` more frames.
    std::uint64_t DrawnOver(int count) {
        const std::uint64_t before = Drawn();
        for (int i = 0; i < count; ++i) Frame();
        return Drawn() - before;
    }
    // Takes a point measured from the lower left, like the rectangles and PixelAt, and runs two
    // frames: one sees the press, the next the release. A caller that counts draws must allow for
    // both.
    void Click(int x, int y) {
        // SDL's window coordinates run from the upper left.
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = x;
        // With the screen 1280 high, a y of 140 from the bottom becomes 1140 from the top.
        press.button.y = 1280 - y;
        // The copy keeps button and position, so press and release land on the same point.
        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&press);
        Frame();
        SDL_PushEvent(&release);
        Frame();
    }
};

TEST_F(RedrawTest, AStillSceneDrawsOnceAndKeepsItsFrame) {
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Red", {100, 200}, {50, 40}).AddComponent<engine::Image>().color = Color(1, 0, 0);
    auto& label = MakeRect(canvas, "Label", {100, 400}, {400, 80}).AddComponent<engine::Text>();
    label.text = "Still";
    label.fontSize = 40;
    Frame();
    Frame();  // glyphs rasterised on the first frame may settle on the second
    EXPECT_EQ(DrawnOver(20), 0u);
    // A lower bound, because the second settling frame may have been kept as well and would add to
    // the count.
    EXPECT_GE(platform_->Gl().KeptFrames(), 20u);
    // The kept frame is still the one read back.
    EXPECT_TRUE(ColourNear(PixelAt(120, 220), {255, 0, 0}));
    // A count of lit pixels shows that the text survived in the kept frame without depending on
    // the exact shape of its glyphs.
    EXPECT_GT(LitPixels(100, 400, 400, 80), 50);
}

TEST_F(RedrawTest, EachVisibleChangeDrawsOneFrameAndThenTheFrameIsKeptAgain) {
    engine::SceneObject& canvas = MakeCanvas();
    auto& image = MakeRect(canvas, "Box", {100, 200}, {50, 40}).AddComponent<engine::Image>();
    image.color = Color(1, 0, 0);
    auto& label = MakeRect(canvas, "Label", {100, 400}, {400, 80}).AddComponent<engine::Text>();
    label.text = "One";
    label.fontSize = 40;
    engine::SceneObject& moved = MakeRect(canvas, "Moved", {300, 600}, {20, 20});
    moved.AddComponent<engine::Image>().color = Color(0, 0, 1);
    engine::SceneObject& hidden = MakeRect(canvas, "Hidden", {300, 800}, {20, 20});
    hidden.AddComponent<engine::Image>().color = Color(0, 1, 0);

    // One change to the running scene; the name goes into the trace, so a failure tells which
    // change it was.
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The order matters: the cases share one scene and none is undone. The colour and fill changes
    // leave the box green and half filled for the checks at the end, and the object must be hidden
    // before it can be shown again.
    const Case cases[] = {
        {"a text change", [&] { label.text = "Two"; }},
        {"a colour change", [&] { image.color = Color(0, 1, 0); }},
        {"a fill change",
         [&] {
             image.fillMethod = engine::ImageFill::Horizontal;
             image.SetFillAmount(0.5f);
         }},
        {"a moved rectangle", [&] { moved.GetComponent<engine::RectTransform>()->offsetMin.x += 5; }},
        {"an object hidden", [&] { hidden.SetActive(false); }},
        {"an object shown again", [&] { hidden.SetActive(true); }},
        {"a forced redraw", [&] { platform_->Gl().RedrawNext(); }},
    };
    Frame();
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene has to be still before the change; otherwise the draw counted below could
        // belong to something older.
        ASSERT_EQ(DrawnOver(3), 0u);
        const std::uint64_t before = Drawn();
        c.change();
        // Exactly one draw: the change's frame, then the frame is kept.
        EXPECT_EQ(DrawnOver(1), 1u);
        EXPECT_EQ(DrawnOver(2), 0u);
        // Ties the three frames together: one drawn and two kept make a total of one more than
        // before the change.
        EXPECT_EQ(Drawn(), before + 1);
    }
    // What was drawn last is on screen: the box is green now, half filled from the left.
    EXPECT_TRUE(ColourNear(PixelAt(110, 220), {0, 255, 0}));
    // The box spans x 100 to 150, so half of it ends at 125: x 110 is inside the fill and x 140 is
    // past it.
    EXPECT_TRUE(ColourNear(PixelAt(140, 220), {0, 0, 0}));
}

// One frame on each side of the change leaves no room for a delay: a renderer that noticed the new
// colour a frame late would fail both the count and the pixel.
TEST_F(RedrawTest, AChangeDrawsOnTheFrameItHappensIn) {
    engine::SceneObject& canvas = MakeCanvas();
    auto& image = MakeRect(canvas, "Box", {100, 200}, {50, 40}).AddComponent<engine::Image>();
    image.color = Color(1, 0, 0);
    Frame();
    const std::uint64_t before = Drawn();
    image.color = Color(0, 0, 1);
    Frame();
    EXPECT_EQ(Drawn(), before + 1);
    EXPECT_TRUE(ColourNear(PixelAt(120, 220), {0, 0, 255}));
}

TEST_F(RedrawTest, AClickWhoseListenerChangesTheScreenDraws) {
    engine::EventSystem::Of(*engine_);
    engine::SceneObject& canvas = MakeCanvas();
    engine::SceneObject& object = MakeRect(canvas, "Button", {100, 100}, {200, 80});
    object.AddComponent<engine::Image>().color = Color(0.5f, 0.5f, 0.5f);
    auto& button = object.AddComponent<engine::Button>();
    auto& label = MakeRect(canvas, "Count", {100, 300}, {300, 80}).AddComponent<engine::Text>();
    label.text = "0";
    label.fontSize = 40;
    int clicks = 0;
    // The listener holds references to the local counter and to the label, so both must live as
    // long as clicks can arrive.
    button.onClick.Subscribe([&] { label.text = std::to_string(++clicks); });
    Frame();
    Frame();
    ASSERT_EQ(DrawnOver(3), 0u);
    const std::uint64_t before = Drawn();
    // The centre of the button, which spans x 100 to 300 and y 100 to 180.
    Click(200, 140);
    EXPECT_EQ(clicks, 1);
    // The click ran two frames and just one of them was drawn: pressing and releasing do not draw
    // by themselves, the changed text does.
    EXPECT_EQ(Drawn(), before + 1);
    // A click on nothing changes nothing, and nothing is drawn.
    Click(600, 1000);
    EXPECT_EQ(Drawn(), before + 1);
}

TEST_F(RedrawTest, AnAnimationDrawsEveryFrameItMovesAndStopsWithIt) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::SceneObject& bar = MakeRect(canvas, "Bar", {0, 100}, {10, 20});
    bar.AddComponent<engine::Image>().color = Color(1, 1, 1);
    auto& growing = bar.AddComponent<GrowingBar>();
    Frame();
    // The bar is a pixel wider in each of these ten frames, so none of them matches the frame
    // before it and none may be kept.
    EXPECT_EQ(DrawnOver(10), 10u);
    growing.playing = false;
    // Left out of the count, so that the check below starts from a bar that has already stopped.
    Frame();
    EXPECT_EQ(DrawnOver(10), 0u);
    // The last frame shows the bar at its final width: 10 + 12 frames of growth.
    EXPECT_TRUE(ColourNear(PixelAt(20, 110), {255, 255, 255}));
    EXPECT_TRUE(ColourNear(PixelAt(23, 110), {0, 0, 0}));
}

// The image component is not touched between the frames. Position, colour and handle stay equal,
// so the renderer has to notice that the pixels behind the handle are new.
TEST_F(RedrawTest, ANewRevisionOfAPictureDrawsThoughNoVertexMoved) {
    engine::Picture red(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = red.Pixel(x, y);
            p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
        }
    const engine::SpriteHandle sprite = images_.Register("Swatch", red);
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Swatch", {100, 200}, {50, 40}).AddComponent<engine::Image>().sprite = sprite;
    Frame();
    ASSERT_EQ(DrawnOver(3), 0u);
    // Starts as a copy, so the loop sets just red and blue; green stays 0 and alpha 255.
    engine::Picture blue = red;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = blue.Pixel(x, y);
            p[0] = 0, p[2] = 255;
        }
    // The same name again: this replaces the picture that the image already shows.
    images_.Register("Swatch", blue);
    EXPECT_EQ(DrawnOver(1), 1u);
    EXPECT_TRUE(ColourNear(PixelAt(120, 220), {0, 0, 255}));
}

// Each change is drawn twice, first as the renderer chooses and then as a forced whole frame, and
// the two readings are compared.
TEST_F(RedrawTest, APartRedrawnGivesTheSamePixelsAsTheWholeFrameRedrawn) {
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Back", {0, 0}, {720, 1280}).AddComponent<engine::Image>().color =
        Color(0.1f, 0.2f, 0.3f);
    auto& box = MakeRect(canvas, "Box", {100, 200}, {50, 40}).AddComponent<engine::Image>();
    box.color = Color(1, 0, 0);
    engine::SceneObject& moved = MakeRect(canvas, "Moved", {300, 600}, {60, 60});
    auto& movedImage = moved.AddComponent<engine::Image>();
    // Half transparent on purpose: if a partial redraw blended the square over its own old pixels
    // instead of a restored background, the colour would come out different.
    movedImage.color = Color(0, 0, 1, 0.5f);
    // Under the moving square: what it uncovers must come back.
    MakeRect(canvas, "Under", {320, 580}, {100, 40}).AddComponent<engine::Image>().color = Color(0, 1, 0);
    auto& label = MakeRect(canvas, "Label", {100, 900}, {500, 80}).AddComponent<engine::Text>();
    label.text = "Part";
    label.fontSize = 40;
    engine::SceneObject& cover = MakeRect(canvas, "Cover", {500, 100}, {200, 200});
    cover.AddComponent<engine::Image>().color = Color(1, 1, 0);
    // Hidden during the settling frames, so that showing it later adds a draw to the list.
    cover.SetActive(false);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a colour", [&] { box.color = Color(0, 1, 1); }},
        {"a translucent square moved",
         [&] { moved.GetComponent<engine::RectTransform>()->offsetMin.x += 40; }},
        {"a text's colour", [&] { label.color = Color(1, 0.5f, 0); }},
        {"an opaque square hiding the box",
         [&] {
             cover.SetActive(true);
             // The corner {80, 180} lies left of and below the box's corner {100, 200}, so the
             // cover takes in the whole box.
             cover.GetComponent<engine::RectTransform>()->offsetMin = {80, 180};
         }},
    };
    Frame();
    Frame();
    std::vector<std::uint8_t> part, whole;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Read after the change but before its frame, so the difference belongs to that one frame.
        const std::uint64_t parts = platform_->Gl().PartFrames();
        Frame();
        ASSERT_TRUE(platform_->GetRenderer()->ReadPixels(0, 0, 720, 1280, part));
        // Only the batches of the same draws redraw a part; an object shown adds draws.
        if (std::string(c.what) != "an opaque square hiding the box") {
            EXPECT_EQ(platform_->Gl().PartFrames(), parts + 1);
        }
        // Without this the scene would be still, the frame would be kept, and the comparison would
        // set the partial frame against itself.
        platform_->Gl().RedrawNext();
        Frame();
        ASSERT_TRUE(platform_->GetRenderer()->ReadPixels(0, 0, 720, 1280, whole));
        // Byte for byte, with none of the tolerance ColourNear gives: 720 * 1280 * 3 = 2,764,800
        // bytes have to agree.
        EXPECT_TRUE(part == whole);
    }
}

TEST_F(RedrawTest, AStillCameraSceneKeepsItsFrameAndEachChangeOfWhatItSeesDraws) {
    engine::SceneObject& cameraObject = engine_->ActiveScene().CreateObject("Camera");
    cameraObject.transform.SetLocalPosition({0, 0, -5});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    engine::SceneObject& box = engine_->ActiveScene().CreateObject("Box");
    auto& renderer = box.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Box({1, 1, 1}));
    // Unlit, so the box shows its material colour as it is and light plays no part in the changes.
    renderer.material.lit = false;
    renderer.material.color = Color(1, 0, 0);
    engine::SceneObject& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Label", {100, 100}, {400, 80}).AddComponent<engine::Text>();
    label.text = "Over";
    label.fontSize = 40;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each case alters one thing the frame depends on: a transform, a material, a mesh, the camera
    // or the canvas above. They add up, since nothing is put back.
    const Case cases[] = {
        {"the mesh moved",
         [&] {
             box.transform.SetLocalPosition({0.5f, 0, 0});
         }},
        {"its material's colour", [&] { renderer.material.color = Color(0, 1, 0); }},
        {"a new mesh",
         [&] {
             renderer.SetMesh(engine::Mesh::Box({2, 1, 1}));
         }},
        {"the camera moved",
         [&] {
             cameraObject.transform.SetLocalPosition({0, 0, -6});
         }},
        {"the camera's field of view", [&] { camera.fieldOfView = 40.0f; }},
        {"the UI over it", [&] { label.text = "Changed"; }},
        {"the mesh hidden", [&] { box.SetActive(false); }},
    };
    Frame();
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From the second case on, this also shows that the frame drawn for the case before was
        // kept afterwards.
        ASSERT_EQ(DrawnOver(3), 0u);
        c.change();
        EXPECT_EQ(DrawnOver(1), 1u);
    }
    // The box hidden is gone from the screen.
    EXPECT_TRUE(ColourNear(PixelAt(360, 640), {0, 0, 0}));
}

TEST_F(RedrawTest, DrawingEveryFrameDrawsStillFramesToo) {
    engine::SceneObject& canvas = MakeCanvas();
    MakeRect(canvas, "Red", {100, 200}, {50, 40}).AddComponent<engine::Image>().color = Color(1, 0, 0);
    // Set before the first frame. That one would be drawn anyway; the other four are still and are
    // drawn because of this setting.
    platform_->Gl().SetDrawEveryFrame(true);
    EXPECT_EQ(DrawnOver(5), 5u);
}

}  // namespace
}  // namespace sdltest
