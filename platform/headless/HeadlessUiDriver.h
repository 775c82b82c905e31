#pragma once
// Drives the UI of a headless engine the way a player would: clicks and typing go through the real
// input path (injected touches and text, stepped frames, the event system), so a hidden, covered or
// non-interactable element does not receive them; a failed action says why.
//
// Objects are named by path (UiPath): the scene's name ("Persistent" for the persistent objects),
// then the object names from a root down, joined by '/': "Lobby/Canvas/Main Panel/btnPlay"; "**"
// stands for any number of objects in between ("Lobby/**/btnPlay"). Failures name objects the same
// way.
//
//   HeadlessUiDriver ui(harness);
//   ASSERT_TRUE(ui.Click("Lobby/Canvas/btnPlay")) << ui.Click(...).error;
//   EXPECT_EQ(ui.ReadText("Lobby/Canvas/lblCoins").text, "1250");
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Component;
class Engine;
class HeadlessHarness;
class SceneObject;

struct UiResult {
    bool ok = false;
    // Why the action failed (empty on success).
    std::string error;
    // What ReadText read.
    std::string text;

    explicit operator bool() const { return ok; }
};

// A point on the screen, in pixels from the lower left corner or as fractions of the screen size.
struct ScreenPoint {
    glm::vec2 value{0.0f};
    bool fraction = false;

    static ScreenPoint Pixels(float x, float y) { return {{x, y}, false}; }
    static ScreenPoint Fraction(float x, float y) { return {{x, y}, true}; }
};

class HeadlessUiDriver {
public:
    // The finger the driver's clicks, taps and drags use.
    static constexpr int kFinger = 0;

    // Runs one frame of the engine; the driver calls it between a press and its release, and so on.
    using StepFrame = std::function<void()>;

    // Makes sure the engine has its event system. Frames are the harness's (its stepped clock).
    explicit HeadlessUiDriver(HeadlessHarness& harness);
    // For an engine driven by someone else's frame loop (a program pacing frames in real time):
    // `stepFrame` runs one frame however that loop does.
    HeadlessUiDriver(Engine& engine, StepFrame stepFrame);

    // The object at a path, or nullptr (with the reason in `why` when given).
    SceneObject* Find(std::string_view path, std::string* why = nullptr) const;

    // Whether a click at the centre of the object's screen rectangle would reach it (the object or
    // the element it belongs to), without clicking.
    UiResult CanClick(std::string_view path) const;
    // Presses (one frame) and releases (the next frame) at the centre of the object's rectangle.
    UiResult Click(std::string_view path);
    // Clicks the input field to select it, then types the text in one frame; with `submit`, presses
    // Enter in the frame after.
    UiResult Type(std::string_view path, std::string_view text, bool submit = false);
    // The text shown by the Text on the object (on an input field, the text it shows; on a button,
    // its label: the first Text below it).
    UiResult ReadText(std::string_view path) const;

    glm::vec2 ToPixels(ScreenPoint point) const;
    // A press and a release at a point, one frame each.
    void Tap(ScreenPoint at, int fingerId = kFinger);
    // Presses at `from` (one frame), moves in `frames` even steps to `to` (one frame each), releases.
    void Drag(ScreenPoint from, ScreenPoint to, int frames, int fingerId = kFinger);
    // Single touch steps, without stepping a frame (for gestures of several fingers).
    void TouchBegin(ScreenPoint at, int fingerId = kFinger);
    void TouchMove(ScreenPoint to, int fingerId = kFinger);
    void TouchEnd(ScreenPoint at, int fingerId = kFinger);

private:
    Engine& engine_;
    StepFrame stepFrame_;
};

}  // namespace engine
