// What runs in which frame, and in which order inside a frame: the platform events, the phase hooks,
// first frames, frames, the four kinds of wait, end-of-frame routines, deferred destroys and a scene
// switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Format.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

std::vector<std::string>* g_trace = nullptr;

void Trace(const std::string& what) {
    Engine* engine = Engine::Current();
    g_trace->push_back(Format("{0} {1}", engine != nullptr ? engine->Time().FrameCount() : 0, what));
}

class Victim : public Component {
protected:
    void OnCreate() override { Trace("Victim OnCreate"); }
    void OnDestroyed() override { Trace("Victim OnDestroyed"); }
};

class Probe : public Component {
protected:
    void OnCreate() override { Trace("Probe OnCreate"); }
    void OnFirstFrame() override {
        Trace("Probe OnFirstFrame");
        StartRoutine(Waits());
    }
    void OnFrame() override {
        const auto frame = GetEngine().Time().FrameCount();
        Trace("Probe OnFrame");
        if (frame == 3) {
            Destroy(*GetEngine().FindObject("Victim"));
            Trace(GetEngine().FindObject("Victim") == nullptr ? "Victim destroyed, not found"
                                                              : "Victim still found");
        }
        if (frame == 5) {
            GetEngine().LoadScene("B");
            Trace("LoadScene B");
        }
    }
    void OnDestroyed() override { Trace("Probe OnDestroyed"); }

    Routine Waits() {
        Trace("routine started");
        co_await NextFrame{};
        Trace("after NextFrame");
        co_await WaitGameSeconds{0.2};
        Trace("after WaitGameSeconds 0.2");
        co_await WaitRealSeconds{0.1};
        Trace("after WaitRealSeconds 0.1");
        co_await EndOfFrame{};
        Trace("after EndOfFrame");
    }
};

class Newcomer : public Component {
protected:
    void OnCreate() override { Trace("Newcomer OnCreate"); }
    void OnFirstFrame() override { Trace("Newcomer OnFirstFrame"); }
    void OnFrame() override { Trace("Newcomer OnFrame"); }
};

TEST(FrameOrder, EachStepRunsInItsFrameAndPlace) {
    std::vector<std::string> trace;
    g_trace = &trace;
    HeadlessHarnessOptions options;
    options.frameTime = 0.1;
    HeadlessHarness h(options);
    Engine& engine = h.GetEngine();
    h.Platform().SetPollHook(
        [](Engine& e) { Trace(Format("platform events (touches {0})", e.Input().TouchCount())); });
    engine.AddPhaseHook(FramePhase::Input,
                        [&] { Trace(Format("Input hook (touches {0})", engine.Input().TouchCount())); });
    engine.AddPhaseHook(FramePhase::Network, [] { Trace("Network hook"); });
    engine.AddPhaseHook(FramePhase::AfterFrame, [] { Trace("AfterFrame hook"); });
    engine.AddPhaseHook(FramePhase::Render, [] { Trace("Render hook"); });
    h.RegisterScene("A", [](Scene& scene) {
        Trace("build A");
        scene.CreateObject("Probe").AddComponent<Probe>();
        scene.CreateObject("Victim").AddComponent<Victim>();
    });
    h.RegisterScene("B", [](Scene& scene) {
        Trace("build B");
        scene.CreateObject("Newcomer").AddComponent<Newcomer>();
    });
    h.LoadScene("A");
    h.Input().InjectTouchBegin(0, {10.0f, 10.0f});
    h.Step(7);

    const std::vector<std::string> expected = {
        // Frame 1: the load requested before it completes at its end.
        "1 platform events (touches 0)",
        "1 Input hook (touches 1)",
        "1 Network hook",
        "1 AfterFrame hook",
        "1 Render hook",
        "1 build A",
        "1 Probe OnCreate",
        "1 Victim OnCreate",
        // Frame 2: first frames, then frames; the routine runs at once up to its first wait.
        "2 platform events (touches 1)",
        "2 Input hook (touches 1)",
        "2 Network hook",
        "2 Probe OnFirstFrame",
        "2 routine started",
        "2 Probe OnFrame",
        "2 AfterFrame hook",
        "2 Render hook",
        // Frame 3: a destroyed object is gone from finds at once; OnDestroyed at the end of the frame.
        "3 platform events (touches 1)",
        "3 Input hook (touches 1)",
        "3 Network hook",
        "3 Probe OnFrame",
        "3 Victim destroyed, not found",
        "3 AfterFrame hook",
        "3 after NextFrame",
        "3 Render hook",
        "3 Victim OnDestroyed",
        // Frame 4: game time 0.4 of the 0.5 awaited.
        "4 platform events (touches 1)",
        "4 Input hook (touches 1)",
        "4 Network hook",
        "4 Probe OnFrame",
        "4 AfterFrame hook",
        "4 Render hook",
        // Frame 5: the game-time wait is due; a load requested now completes at the end of frame 6.
        "5 platform events (touches 1)",
        "5 Input hook (touches 1)",
        "5 Network hook",
        "5 Probe OnFrame",
        "5 LoadScene B",
        "5 AfterFrame hook",
        "5 after WaitGameSeconds 0.2",
        "5 Render hook",
        // Frame 6: the real-time wait, the end-of-frame wait after rendering, then the switch.
        "6 platform events (touches 1)",
        "6 Input hook (touches 1)",
        "6 Network hook",
        "6 Probe OnFrame",
        "6 AfterFrame hook",
        "6 after WaitRealSeconds 0.1",
        "6 Render hook",
        "6 after EndOfFrame",
        "6 Probe OnDestroyed",
        "6 build B",
        "6 Newcomer OnCreate",
        // Frame 7: the new scene's first frame.
        "7 platform events (touches 1)",
        "7 Input hook (touches 1)",
        "7 Network hook",
        "7 Newcomer OnFirstFrame",
        "7 Newcomer OnFrame",
        "7 AfterFrame hook",
        "7 Render hook",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(h.Platform().FakeRender().FramesRendered(), 7u);
    EXPECT_EQ(engine.ActiveScene().Name(), "B");
    g_trace = nullptr;
}

class Named : public Component {
public:
    explicit Named(std::string label) : label_(std::move(label)) {}

protected:
    void OnCreate() override { Trace(label_ + " OnCreate"); }
    void OnFirstFrame() override { Trace(label_ + " OnFirstFrame"); }
    void OnFrame() override { Trace(label_ + " OnFrame"); }

private:
    std::string label_;
};

class Spawner : public Component {
protected:
    void OnFrame() override {
        if (GetEngine().Time().FrameCount() == 1) {
            Trace("spawn in OnFrame");
            Object().CreateChild("Child").AddComponent<Named>("Child");
        }
    }
};

// A component created during OnFrame gets OnFirstFrame and OnFrame from the next frame on; one created
// by a Network hook (before the first-frame step) gets them in the same frame.
TEST(FrameOrder, ComponentsCreatedDuringAFrameStartAtTheRightStep) {
    std::vector<std::string> trace;
    g_trace = &trace;
    HeadlessHarness h;
    Engine& engine = h.GetEngine();
    engine.ActiveScene().CreateObject("Host").AddComponent<Spawner>();
    engine.AddPhaseHook(FramePhase::Network, [&] {
        if (engine.Time().FrameCount() == 3) {
            Trace("spawn in Network hook");
            engine.ActiveScene().CreateObject("Late").AddComponent<Named>("Late");
        }
    });
    h.Step(3);
    const std::vector<std::string> expected = {
        "1 spawn in OnFrame",  "1 Child OnCreate",        "2 Child OnFirstFrame",
        "2 Child OnFrame",     "3 spawn in Network hook", "3 Late OnCreate",
        "3 Late OnFirstFrame", "3 Child OnFrame",         "3 Late OnFrame",
    };
    EXPECT_EQ(trace, expected);
    g_trace = nullptr;
}

}  // namespace
}  // namespace engine
