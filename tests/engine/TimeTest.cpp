/*
 * Checks how frame deltas and running totals follow from clock readings, the time scale and the
 * maximum delta. The first two tests drive Time directly: Start sets the base reading, then
 * BeginFrame gets each new one. The last goes through the harness, whose clock can be moved
 * between frames.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

TEST(Time, DeltaIsTheClocksAdvanceTimesTheScale) {
    struct Frame {
        double advance;
        float scale;
        double delta;
        double unscaled;
        // These two are running totals since Start, not per-frame values, so each row builds on
        // the one before.
        double gameTime;
        double realTime;
    };
    // Maximum delta 0.25 s.
    const Frame frames[] = {
        {0.1, 1.0f, 0.1, 0.1, 0.1, 0.1},  {0.2, 0.5f, 0.1, 0.2, 0.2, 0.3},
        {0.1, 0.0f, 0.0, 0.1, 0.2, 0.4},  {1.0, 1.0f, 0.25, 0.25, 0.45, 1.4},  // clamped; real time is not
        {0.0, 1.0f, 0.0, 0.0, 0.45, 1.4}, {0.05, 2.0f, 0.1, 0.05, 0.55, 1.45},
    };
    Time time(0.25);
    // A start other than zero shows that totals count from Start, not from the clock's own origin.
    double now = 100.0;
    time.Start(now);
    std::uint64_t n = 0;
    for (const Frame& f : frames) {
        ++n;
        time.SetTimeScale(f.scale);
        now += f.advance;
        time.BeginFrame(now);
        EXPECT_NEAR(time.DeltaTimePrecise(), f.delta, 1e-12) << "frame " << n;
        EXPECT_NEAR(time.UnscaledDeltaTimePrecise(), f.unscaled, 1e-12) << "frame " << n;
        EXPECT_NEAR(time.GameTime(), f.gameTime, 1e-12) << "frame " << n;
        EXPECT_NEAR(time.RealTime(), f.realTime, 1e-12) << "frame " << n;
        EXPECT_FLOAT_EQ(time.DeltaTime(), static_cast<float>(f.delta)) << "frame " << n;
        EXPECT_EQ(time.FrameCount(), n);
    }
}

TEST(Time, NegativeScalesAndAClockGoingBackCountAsZero) {
    Time time;
    time.Start(5.0);
    time.SetTimeScale(-1.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    time.SetTimeScale(1.0f);
    // The clock goes from 5 back to 4, which must not give a delta of -1.
    time.BeginFrame(4.0);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_EQ(time.MaximumDeltaTime(), 0.0);
}

TEST(Time, TheEngineReadsTheInjectedClockOncePerFrame) {
    HeadlessHarnessOptions options;
    options.engine.maximumDeltaTime = 0.5;
    options.clockStart = 1000.0;
    HeadlessHarness h(options);
    h.Step(1, 0.02);
    EXPECT_NEAR(h.Time().RealTime(), 0.02, 1e-12);
    h.Clock().Advance(3.0);  // a long stall between frames
    // The step adds no time itself, so the frame sees just the 3 s stall. Its delta is cut to 0.5,
    // giving 0.02 + 0.5 = 0.52 of game time against 3.02 of real time.
    h.Step(1, 0.0);
    EXPECT_NEAR(h.Time().DeltaTimePrecise(), 0.5, 1e-12);
    EXPECT_NEAR(h.Time().RealTime(), 3.02, 1e-9);
    EXPECT_NEAR(h.Time().GameTime(), 0.52, 1e-9);
}

}  // namespace
}  // namespace engine
