/*
 * Injects touch, mouse, wheel, key and text events into an Input and checks what it reports after
 * each Update. Injected events wait in the Input until Update turns them into the state of one
 * frame, so every test injects first, updates next and reads last. Touches live across frames and
 * move through phases, whereas wheel, key and text values last for a single Update. No engine or
 * window is needed, since the tests drive Input directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine {
namespace {

// Writes each touch as id:phase@x,y, then d and the delta, with a space between touches: finger 1
// moved from 10,20 to 15,26 reads "1:Moved@15,26d5,6". Casting to int drops fractions, so the test
// data uses whole coordinates.
std::string Describe(const Input& input) {
    std::string out;
    for (const Touch& t : input.Touches()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ":" + TouchPhaseName(t.phase) + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y)) + "d" +
               std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
               std::to_string(static_cast<int>(t.deltaPosition.y));
    }
    return out;
}

TEST(Input, TouchPhasesFrameByFrame) {
    struct Frame {
        std::function<void(Input&)> inject;
        std::string touches;
    };
    // The rows run in order on one Input, so each starts from the touches the rows before it left
    // behind. Inserting or moving a row changes what the later ones should expect.
    const Frame frames[] = {
        {[](Input& in) {
             in.InjectTouchBegin(1, {10, 20});
         },
         "1:Began@10,20d0,0"},
        {[](Input&) {}, "1:Stationary@10,20d0,0"},
        {[](Input& in) {
             // Two moves within one frame merge into one: the last position counts, and the delta
             // is measured from the previous frame, 15-10 and 26-20.
             in.InjectTouchMove(1, {12, 20});
             in.InjectTouchMove(1, {15, 26});
         },
         "1:Moved@15,26d5,6"},
        {[](Input& in) {
             in.InjectTouchBegin(2, {100, 100});
         },
         "1:Stationary@15,26d0,0 2:Began@100,100d0,0"},
        {[](Input& in) {
             // An ended touch is still listed for one frame, with its last movement (16-15 = 1),
             // and is gone in the next.
             in.InjectTouchEnd(1, {16, 26});
             in.InjectTouchMove(2, {90, 100});
         },
         "1:Ended@16,26d1,0 2:Moved@90,100d-10,0"},
        {[](Input& in) { in.InjectTouchCancel(2); }, "2:Canceled@90,100d0,0"},
        {[](Input&) {}, ""},
        // A tap within one frame: Began now, Ended in the next frame.
        {[](Input& in) {
             in.InjectTouchBegin(3, {5, 5});
             in.InjectTouchEnd(3, {5, 5});
         },
         "3:Began@5,5d0,0"},
        {[](Input&) {}, "3:Ended@5,5d0,0"},
        {[](Input&) {}, ""},
        // Events of unknown fingers are ignored.
        {[](Input& in) {
             in.InjectTouchMove(9, {1, 1});
             in.InjectTouchEnd(9, {1, 1});
         },
         ""},
    };
    Input input;
    int n = 0;
    for (const Frame& f : frames) {
        ++n;
        f.inject(input);
        input.Update();
        EXPECT_EQ(Describe(input), f.touches) << "frame " << n;
    }
}

TEST(Input, TheMouseIsOneFingerWhileItsButtonIsHeld) {
    Input input;
    // Without a held button the move updates MousePosition but makes no touch.
    input.InjectMouseMove({3, 4});
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MousePosition(), glm::vec2(3, 4));
    input.InjectMouseButton(true, {3, 4});
    input.InjectMouseButton(true, {3, 4});  // a repeated down is nothing new
    input.Update();
    // Asserted rather than expected, because the calls below read touch 0.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, Input::kMouseFinger);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.InjectMouseMove({7, 4});
    input.Update();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(4, 0));
    // The release is also a move, from 7,4 to 7,5, but Ended wins over Moved.
    input.InjectMouseButton(false, {7, 5});
    input.Update();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    ASSERT_NE(input.FindTouch(Input::kMouseFinger), nullptr);
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.FindTouch(Input::kMouseFinger), nullptr);
}

TEST(Input, WheelKeysAndTextLastOneFrame) {
    Input input;
    // Scrolls within one frame add up: 0+0.5 across and 1+2 = 3 down. ZoomDelta gives the vertical
    // sum.
    input.InjectScroll({0, 1});
    input.InjectScroll({0.5f, 2});
    input.InjectKey(Key::Back);
    // Text pieces are joined in the order they arrive, and characters outside ASCII come through
    // unchanged.
    input.InjectText("سلام");
    input.InjectText(" hi");
    input.Update();
    EXPECT_EQ(input.ZoomDelta(), 3.0f);
    EXPECT_EQ(input.ScrollDelta(), glm::vec2(0.5f, 3.0f));
    EXPECT_TRUE(input.BackPressed());
    EXPECT_FALSE(input.KeyPressed(Key::Enter));
    EXPECT_EQ(input.TypedText(), "سلام hi");
    // Nothing was injected since the last Update, so this one clears the values of the previous
    // frame.
    input.Update();
    EXPECT_EQ(input.ZoomDelta(), 0.0f);
    EXPECT_FALSE(input.BackPressed());
    EXPECT_EQ(input.TypedText(), "");
    EXPECT_EQ(input.UpdateCount(), 2u);
}

TEST(Input, ResetDropsEverything) {
    Input input;
    input.InjectTouchBegin(1, {1, 1});
    input.Update();
    // The move and the text are still waiting when Reset is called. It drops them along with the
    // touch already reported, so the next Update lists no touch at all, not even an ended one.
    input.InjectTouchMove(1, {2, 2});
    input.InjectText("x");
    input.Reset();
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.TypedText(), "");
}

}  // namespace
}  // namespace engine
