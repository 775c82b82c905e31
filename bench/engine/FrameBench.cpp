// The cost of one engine frame (Engine::Step on the headless platform): an empty scene as the
// baseline, a scene of 5,000 objects of which 1,000 carry a component updating every frame (the other
// 4,000 carry components without a per-frame hook), and the same scene with 1,000 routines waiting a
// frame at a time. A summary gives each frame's time as a ratio of the empty frame and of the goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/support/CounterReporter.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace engine;

constexpr int kObjects = 5000;
constexpr int kUpdating = 1000;
constexpr double kGoalSecondsPerFrame = 0.5e-3;

class Mover : public Component {
protected:
    void OnFrame() override {
        glm::vec3 p = Object().transform.LocalPosition();
        p.x += GetEngine().Time().DeltaTime();
        Object().transform.SetLocalPosition(p);
    }
};

// A component with no per-frame work.
class Label : public Component {
public:
    int value = 0;
};

class Waiter : public Component {
public:
    int resumes = 0;
    Routine Loop() {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    }
};

// 100 roots, each with 7 children of 6 grandchildren: 100 x 50 = 5,000 objects.
void BuildScene(Scene& scene, bool routines) {
    int made = 0;
    auto decorate = [&](SceneObject& o) {
        if (made % (kObjects / kUpdating) == 0) {
            o.AddComponent<Mover>();
            if (routines) {
                Waiter& w = o.AddComponent<Waiter>();
                w.StartRoutine(w.Loop());
            }
        } else {
            o.AddComponent<Label>();
        }
        ++made;
    };
    for (int r = 0; r < 100; ++r) {
        SceneObject& root = scene.CreateObject("Root" + std::to_string(r));
        decorate(root);
        for (int c = 0; c < 7; ++c) {
            SceneObject& child = root.CreateChild("Child" + std::to_string(c));
            decorate(child);
            for (int g = 0; g < 6; ++g) decorate(child.CreateChild("Leaf" + std::to_string(g)));
        }
    }
}

void RunFrames(benchmark::State& state, bool populate, bool routines) {
    Log::SetConsoleEnabled(false);
    HeadlessPlatform platform;
    Engine engine(platform);
    if (populate) BuildScene(engine.ActiveScene(), routines);
    // The first frames run the first-frame hooks and settle the per-frame list.
    for (int i = 0; i < 3; ++i) {
        platform.Clock().Advance(1.0 / 60.0);
        engine.Step();
    }
    for (auto _ : state) {
        platform.Clock().Advance(1.0 / 60.0);
        engine.Step();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Log::SetConsoleEnabled(true);
}

void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, false, false);
}
void BM_Frame_5000Objects_1000Updating(benchmark::State& state) {
    RunFrames(state, true, false);
}
void BM_Frame_5000Objects_1000Updating_1000Routines(benchmark::State& state) {
    RunFrames(state, true, true);
}

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_Frame_5000Objects_1000Updating);
BENCHMARK(BM_Frame_5000Objects_1000Updating_1000Routines);

// Time per frame as a ratio of the empty frame and of the goal.
void PrintSummary(const bench::CounterReporter& reporter) {
    const auto secondsPerFrame = [&](const std::string& name) -> std::optional<double> {
        const std::optional<double> fps = reporter.Value(name, "frames_per_second");
        if (!fps || *fps <= 0) return std::nullopt;
        return 1.0 / *fps;
    };
    const std::optional<double> baseline = secondsPerFrame("BM_EmptyFrame");
    if (!baseline) return;
    std::printf("\ntime per frame, as a ratio of the empty frame and of the %.2f ms goal:\n",
                kGoalSecondsPerFrame * 1e3);
    for (const auto& [name, counters] : reporter.Functions()) {
        const std::optional<double> seconds = secondsPerFrame(name);
        if (!seconds) continue;
        std::printf("  %-48s %10.2f us  %8.1f x empty  %6.3f x goal\n", name.c_str(), *seconds * 1e6,
                    *seconds / *baseline, *seconds / kGoalSecondsPerFrame);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv, PrintSummary);
}
