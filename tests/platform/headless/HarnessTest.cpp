/*
 * Checks the harness that drives the engine frame by frame in headless tests. Time moves only by
 * the frame times passed in, so frame counts and clock values can be stated exactly. The cases
 * cover stepping by count, by seconds and until a condition holds, loading scenes by name with the
 * log captured, and touches injected between two frames.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

// Its frame count shows how many frames the engine really ran, independently of the harness's own
// counter.
class Ticker : public Component {
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

TEST(HeadlessHarness, StepsFramesByTheChosenFrameTime) {
    HeadlessHarness h;
    h.Step();
    EXPECT_NEAR(h.Time().DeltaTimePrecise(), 1.0 / 60.0, 1e-9);
    h.Step(4, 0.25);
    // One default frame of 1/60 s plus four of 0.25 s.
    EXPECT_NEAR(h.Clock().Now(), 1.0 + 1.0 / 60.0, 1e-9);
    EXPECT_EQ(h.FramesStepped(), 5u);
    h.StepSeconds(1.0, 0.3);  // four frames: 1.2 s
    EXPECT_EQ(h.FramesStepped(), 9u);
    // Ten and not eleven: rounding in the sum of ten times 0.1 must not cost an extra frame.
    h.StepSeconds(1.0, 0.1);
    EXPECT_EQ(h.FramesStepped(), 19u) << "exactly ten frames of 0.1 s";
}

TEST(HeadlessHarness, RunsUntilAConditionOrTheFrameLimit) {
    HeadlessHarness h;
    Ticker& ticker = h.GetEngine().ActiveScene().CreateObject("T").AddComponent<Ticker>();
    EXPECT_TRUE(h.RunUntil([&] { return ticker.frames >= 5; }));
    EXPECT_EQ(ticker.frames, 5);
    // Gives up after 7 frames, which takes the ticker from 5 to 12.
    EXPECT_FALSE(h.RunUntil([] { return false; }, 7));
    EXPECT_EQ(ticker.frames, 12);
    EXPECT_TRUE(h.RunUntil([] { return true; }));
    EXPECT_EQ(ticker.frames, 12) << "no frame when the condition holds already";
}

TEST(HeadlessHarness, LoadsScenesAndCapturesTheLog) {
    HeadlessHarnessOptions options;
    options.logToConsole = false;
    options.screenSize = {1080, 1920};
    HeadlessHarness h(options);
    h.RegisterScene("Lobby", [](Scene& scene) {
        scene.CreateObject("Lobby Root");
        Log::Info("Lobby built");
    });
    EXPECT_FALSE(h.LoadSceneNow("Nowhere"));
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "Nowhere"));
    EXPECT_TRUE(h.LoadSceneNow("Lobby"));
    // One frame in all: the refused load before it stepped none.
    EXPECT_EQ(h.FramesStepped(), 1u);
    EXPECT_TRUE(h.Log().Contains("Lobby built"));
    EXPECT_NE(h.GetEngine().FindObject("Lobby Root"), nullptr);
    EXPECT_EQ(h.GetEngine().Platform().ScreenSize(), glm::ivec2(1080, 1920));
}

TEST(HeadlessHarness, InputInjectedBetweenFramesIsSeenByTheNextFrame) {
    HeadlessHarness h;
    int seen = -1;
    // The hook reads the touch count during the input phase, which proves that the touch is there
    // within the frame and not just after it.
    h.GetEngine().AddPhaseHook(FramePhase::Input, [&] { seen = h.Input().TouchCount(); });
    h.Input().InjectTouchBegin(0, {360, 640});
    h.Step();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(h.Input().GetTouch(0).phase, TouchPhase::Began);
}

}  // namespace
}  // namespace engine
