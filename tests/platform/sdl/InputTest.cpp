// SDL's input events as the engine's input: the letterboxed frame mapping, the mouse as one finger,
// touches (and the mouse events SDL makes up from them dropped), the wheel as zoom, keys, typed text
// into the focused input field; window events as pause, resume and quit.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/sdl/FrameFit.h"
#include "platform/sdl/input/SdlInputMapper.h"
#include "tests/platform/sdl/OffscreenPlatform.h"

namespace sdltest {
namespace {

using sdlplatform::FrameFit;

::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected) {
    // The mapping scales and shifts in floating point, so each axis may be off by a little under
    // 0.001 instead of having to match exactly.
    if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    // Both points go into the message, since a plain boolean check would only report that it was
    // false.
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

TEST(FrameFit, TheFrameKeepsItsShapeCentredWithBars) {
    struct Case {
        glm::ivec2 window;
        glm::vec2 offset, size;
    };
    const Case cases[] = {
        {{720, 1280}, {0, 0}, {720, 1280}},
        {{1000, 1280}, {140, 0}, {720, 1280}},  // wider: bars left and right
        {{720, 1600}, {0, 160}, {720, 1280}},   // taller: bars above and below
        {{360, 640}, {0, 0}, {360, 640}},       // smaller: scaled down
    };
    for (const Case& c : cases) {
        // The scale is the smaller of the two window-to-frame ratios, and what is left over is
        // split evenly. For 1000 x 1280 that is min(1000 / 720, 1280 / 1280) = 1, so the frame
        // stays 720 wide with (1000 - 720) / 2 = 140 on each side.
        const FrameFit fit = FrameFit::Of({720, 1280}, c.window);
        EXPECT_EQ(fit.offset, c.offset) << c.window.x << " x " << c.window.y;
        EXPECT_EQ(fit.size, c.size) << c.window.x << " x " << c.window.y;
    }
    EXPECT_EQ(FrameFit::FramePixels({720, 1280}, {1440, 2560}), glm::ivec2(1440, 2560));
    // A window without any area still gives one pixel each way, so the frame size never reaches
    // zero here.
    EXPECT_EQ(FrameFit::FramePixels({720, 1280}, {0, 0}), glm::ivec2(1, 1));
}

// Feeds hand-made events straight to the mapper, with no window or SDL event queue involved. The
// mapper writes into the input, and a test sees the result after Update, which stands for the
// start of a frame; several events sent before one Update belong to the same frame.
struct MappedInput : ::testing::Test {
    MappedInput() {
        // A window 1000 wide at half the frame's pixel density: bars of 140 units each side.
        const glm::ivec2 window{1000, 1280};
        // The fit has to be set before the first event, because pointer positions are converted
        // with it.
        mapper.SetFrame(FrameFit::Of({720, 1280}, window), window, {720, 1280});
    }
    void Send(SDL_Event event) { mapper.Handle(event, input); }
    void Update() { input.Update(); }

    engine::Input input;
    sdlplatform::SdlInputMapper mapper;
};

// Builds a left button event in window coordinates, y down. `which` names the mouse it comes from;
// SDL_TOUCH_MOUSEID there marks an event that SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

TEST_F(MappedInput, TheMouseIsOneFingerInFramePixelsFromTheLowerLeft) {
    // Window x 240 less the 140 wide bar is 100. Window y 1080 is measured from the top, so from
    // the bottom it is 1280 - 1080 = 200.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 140 + 100, 1280 - 200));
    Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, engine::Input::kMouseFinger);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_TRUE(Near(input.GetTouch(0).position, glm::vec2(100, 200)));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 140 + 150;
    motion.motion.y = 1280 - 260;
    // The move and the release share one Update, so the single touch of that frame must carry both
    // the last position and the Ended phase.
    Send(motion);
    Send(MouseButton(SDL_MOUSEBUTTONUP, 140 + 150, 1280 - 260));
    Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(Near(input.GetTouch(0).position, glm::vec2(150, 260)));
    // An ended finger is reported for one frame only, while the mouse position stays where it was
    // last seen.
    Update();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(Near(input.MousePosition(), glm::vec2(150, 260)));
}

TEST_F(MappedInput, TouchesAreFingersAndTheirMadeUpMouseEventsAreDropped) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    down.tfinger.x = 0.5f;   // the window's middle: the frame's middle
    down.tfinger.y = 0.25f;  // a quarter from the top
    // Finger coordinates are fractions of the window. 0.5 * 1000 - 140 = 360 across, and 0.25 *
    // 1280 = 320 from the top is 960 from the bottom.
    Send(down);
    // The same spot again, as SDL reports a touch a second time as a mouse press. If it got
    // through, the frame would hold two touches instead of one.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 320, SDL_TOUCH_MOUSEID));
    Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_TRUE(Near(input.GetTouch(0).position, glm::vec2(360, 960)));
    // Copying the press keeps finger id 7, which is what ties the release to it.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    Send(up);
    Update();
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(MappedInput, TheWheelZoomsAndKeysAndTextArrive) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Send(wheel);
    SDL_Event flipped = wheel;
    // A flipped wheel reports the opposite sign, so its 1 counts as -1, and the steps of one frame
    // add up: 2 - 1 = 1.
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    flipped.wheel.y = 1;
    Send(flipped);
    struct KeyCase {
        SDL_Keycode sdl;
        engine::Key key;
    };
    // Different SDL keys may mean the same engine key: Escape and the Android back button are both
    // Back, and the two Enter keys are one.
    const KeyCase keys[] = {{SDLK_ESCAPE, engine::Key::Back},
                            {SDLK_AC_BACK, engine::Key::Back},
                            {SDLK_BACKSPACE, engine::Key::Backspace},
                            {SDLK_RETURN, engine::Key::Enter},
                            {SDLK_KP_ENTER, engine::Key::Enter}};
    for (const KeyCase& k : keys) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = k.sdl;
        Send(key);
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text buffer is a small fixed array, so the copy is bounded and always terminated. The
    // text is UTF-8: these four letters take 8 bytes, and they must arrive unchanged.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "سلام");
    Send(text);
    Update();
    EXPECT_FLOAT_EQ(input.ZoomDelta(), 1.0f) << "2 up, 1 flipped";
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.KeyPressed(engine::Key::Backspace));
    EXPECT_TRUE(input.KeyPressed(engine::Key::Enter));
    EXPECT_EQ(input.TypedText(), "سلام");
}

using PlatformEvents = OffscreenPlatform;

TEST_F(PlatformEvents, TypedTextReachesTheSelectedFieldAndTextInputFollowsTheFocus) {
    engine::EventSystem::Of(*engine_);
    engine::SceneObject& canvas = MakeCanvas();
    engine::SceneObject& object = MakeRect(canvas, "Name", {100, 100}, {300, 60});
    object.AddComponent<engine::Image>();
    auto& field = object.AddComponent<engine::InputField>();
    field.textComponent = &MakeRect(object, "Text", {0, 0}, {300, 60}).AddComponent<engine::Text>();
    Frame();
    EXPECT_FALSE(platform_->TextInputActive());
    // A click on the field (the window is 720 x 1280 units, y down).
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, 200, 1280 - 130);
    // The click lands at (200, 130) from the lower left, inside the field, which covers 100 to 400
    // across and 100 to 160 up.
    SDL_PushEvent(&press);
    SDL_Event release = MouseButton(SDL_MOUSEBUTTONUP, 200, 1280 - 130);
    SDL_PushEvent(&release);
    Frame();
    Frame();
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(platform_->TextInputActive());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "ab");
    SDL_PushEvent(&text);
    SDL_Event backspace{};
    backspace.type = SDL_KEYDOWN;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    // The typed text gets a frame of its own before Backspace is pushed. The input keeps text and
    // keys apart, so within one frame their order could not be told; this way there is an "ab" to
    // delete from.
    Frame();
    SDL_PushEvent(&backspace);
    Frame();
    EXPECT_EQ(field.GetText(), "a");
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    // Enter ends the editing: the field gives up the focus, and the platform's text input stops
    // with it.
    SDL_PushEvent(&enter);
    Frame();
    Frame();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(platform_->TextInputActive());
}

TEST_F(PlatformEvents, FocusAndMinimisingPauseAndResumeOnceAndClosingQuits) {
    std::vector<bool> pauses;
    engine_->applicationPaused.Subscribe([&](bool paused) { pauses.push_back(paused); });
    const auto window = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    };
    // Step by step: focus gained while running does nothing, focus lost pauses, minimising while
    // already paused does nothing, restoring resumes, and the last focus gained finds the program
    // running. Five events thus give two notifications.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event event = window(what);
        SDL_PushEvent(&event);
    }
    Frame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "a resumed program is not resumed again";
    EXPECT_FALSE(engine_->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    // A quit event must reach both the engine and the platform's application object; the pauses
    // before it must not have set the engine's request.
    EXPECT_TRUE(engine_->QuitRequested());
    EXPECT_TRUE(platform_->App().QuitRequested());
}

}  // namespace
}  // namespace sdltest
