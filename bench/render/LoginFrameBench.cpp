// Whole frames (Engine::Step: the scene's components, the UI and text batched and drawn) of the login
// scene drawn offscreen, each waited for to the last pixel (a one-pixel read-back), so the software
// rasteriser's threads are counted too. Figures:
//   - start-up: from loading the start scene to the login scene's first frame, beyond the start
//     scene's fixed hand-over time;
//   - frame times (p50, p99, worst) of a fixed number of frames after a fixed warm-up, every frame
//     drawn whole, next to an empty frame (clear only), with minor page faults and CPU per frame;
//   - the same for frames where only the title's colour changes (the client redraws that area);
//   - the CPU the program uses sitting on the login scene at 60 frames a second, drawing only what
//     changed, next to the same seconds drawing every frame.
// The rasteriser runs LP_NUM_THREADS threads: 2 unless the environment says otherwise.
//
//   SDL_VIDEODRIVER=offscreen bench_render [--frames N] [--warmup N] [--idle-seconds S]
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SecretStore.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/shell/StartSceneCtrl.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/render/GlRenderer.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Options {
    int frames = 300;
    int warmup = 60;
    double idleSeconds = 3.0;
};

struct Figures {
    double p50 = 0, p99 = 0, worst = 0;
    double faultsPerFrame = 0;
    // CPU milliseconds per frame: the main thread's, and the whole program's (rasteriser threads too).
    double mainCpu = 0, allCpu = 0;
};

struct Usage {
    double cpuSeconds = 0;
    long minorFaults = 0;
};

double MainThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

Usage UsageNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_minflt};
}

double Seconds(SteadyClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Milliseconds of each of `frames` frames, each drawn and finished.
Figures Measure(engine::Engine& engine, int frames) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    std::vector<std::uint8_t> pixel;
    pixel.reserve(3);
    engine::Renderer* renderer = engine.Platform().GetRenderer();
    const Usage before = UsageNow();
    const double mainBefore = MainThreadCpuSeconds();
    for (int i = 0; i < frames; ++i) {
        const auto start = SteadyClock::now();
        engine.Step();
        renderer->ReadPixels(0, 0, 1, 1, pixel);
        times.push_back(1000.0 * Seconds(SteadyClock::now() - start));
    }
    const Usage after = UsageNow();
    const double mainCpu = 1000.0 * (MainThreadCpuSeconds() - mainBefore) / frames;
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
    };
    return {at(0.50),     at(0.99),
            times.back(), static_cast<double>(after.minorFaults - before.minorFaults) / frames,
            mainCpu,      1000.0 * (after.cpuSeconds - before.cpuSeconds) / frames};
}

// Percent of one core used over `seconds` of frames paced at 60 a second.
double PacedCpuPercent(engine::Engine& engine, double seconds) {
    const auto period =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto start = SteadyClock::now();
    const Usage before = UsageNow();
    auto next = start;
    while (SteadyClock::now() - start < std::chrono::duration<double>(seconds)) {
        std::this_thread::sleep_until(next);
        next += period;
        engine.Step();
    }
    const double wall = Seconds(SteadyClock::now() - start);
    return 100.0 * (UsageNow().cpuSeconds - before.cpuSeconds) / wall;
}

// Paced frames until 30 in a row keep the frame (or ten seconds pass); the frames run.
int SettleFrames(engine::Engine& engine, sdlplatform::GlRenderer& renderer) {
    const auto period =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto start = SteadyClock::now();
    int frames = 0;
    int still = 0;
    while (still < 30 && SteadyClock::now() - start < std::chrono::seconds(10)) {
        const std::uint64_t drawn = renderer.DrawnFrames();
        engine.Step();
        ++frames;
        still = renderer.DrawnFrames() == drawn ? still + 1 : 0;
        std::this_thread::sleep_until(start + frames * period);
    }
    return frames;
}

void Print(const char* what, const Figures& f) {
    std::printf(
        "%-32s p50 %6.2f ms  p99 %6.2f ms  worst %6.2f ms  minor faults/frame %4.2f  CPU ms/frame: main "
        "%5.2f, all %5.2f\n",
        what, f.p50, f.p99, f.worst, f.faultsPerFrame, f.mainCpu, f.allCpu);
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const auto value = [&](double& out) {
            if (i + 1 >= argc) return false;
            out = std::atof(argv[++i]);
            return true;
        };
        double v = 0;
        if (std::strcmp(argv[i], "--frames") == 0 && value(v)) {
            options.frames = std::max(10, static_cast<int>(v));
        } else if (std::strcmp(argv[i], "--warmup") == 0 && value(v)) {
            options.warmup = std::max(0, static_cast<int>(v));
        } else if (std::strcmp(argv[i], "--idle-seconds") == 0 && value(v)) {
            options.idleSeconds = std::max(0.5, v);
        } else {
            std::fprintf(stderr, "usage: bench_render [--frames N] [--warmup N] [--idle-seconds S]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // A two-core machine's rasteriser; the environment may ask for more (or fewer).
    setenv("LP_NUM_THREADS", "2", 0);
    const auto programStart = SteadyClock::now();
    sdlplatform::SdlPlatformOptions platformOptions;
    platformOptions.vsync = false;
    platformOptions.audio = false;
    auto platform = sdlplatform::SdlPlatform::Create(platformOptions);
    if (platform == nullptr) {
        std::fprintf(stderr, "bench_render: no GL context (see the log above)\n");
        return 1;
    }
    const double platformSeconds = Seconds(SteadyClock::now() - programStart);
    sdlplatform::GlRenderer& renderer = platform->Gl();
    engine::SettingsStore settings;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("parcelora-bench-render-" + std::to_string(::getpid()));
    engine::SecretStore secrets(folder, engine::SecretStoreOptions{.backend = engine::SecretBackend::File});
    engine::Resources resources({std::string(PARCELORA_ASSETS_DIR)});
    engine::Random random;
    random.Seed(1);
    engine::Engine engine(*platform, engine::EngineServices{&settings, &secrets, &resources, &random});

    // Baseline: frames with nothing in them, every one drawn.
    renderer.SetDrawEveryFrame(true);
    Measure(engine, std::min(options.warmup, 30));
    const Figures empty = Measure(engine, options.frames);

    // Start-up: making the window and the GL context, then frames paced at 60 a second and drawn as
    // the client draws them (only changes). The login scene is interactive from its first frame.
    renderer.SetDrawEveryFrame(false);
    RegisterGameScenes(engine);
    const auto loadStart = SteadyClock::now();
    engine.LoadScene("StartScene");
    const auto deadline = loadStart + std::chrono::seconds(120);
    const auto period =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60));
    int startFrames = 0;
    while (engine.ActiveScene().Name() != "LoginScene" && SteadyClock::now() < deadline) {
        engine.Step();
        ++startFrames;
        std::this_thread::sleep_until(loadStart + startFrames * period);
    }
    if (engine.ActiveScene().Name() != "LoginScene") {
        std::fprintf(stderr, "bench_render: the login scene did not load in %d frames (active: %s)\n",
                     startFrames, engine.ActiveScene().Name().c_str());
        return 1;
    }
    engine.Step();  // the login scene's first frame
    const double startUp =
        platformSeconds + Seconds(SteadyClock::now() - loadStart) - StartSceneCtrl::kHandOverSeconds;

    // The scene settles: with no game server the connection attempts fail and their popup opens over
    // the language chooser. Measured once nothing has changed for half a second.
    const int settleFrames = SettleFrames(engine, renderer);
    renderer.SetDrawEveryFrame(true);
    Measure(engine, options.warmup);  // glyphs rasterised, pictures uploaded, buffers sized
    const Figures login = Measure(engine, options.frames);

    // The frames the client draws for a small change: the title's colour alternating every frame,
    // so only its area is drawn again.
    renderer.SetDrawEveryFrame(false);
    engine::Text* title = nullptr;
    if (engine::SceneObject* object = engine.FindObject("Canvas/TxtTitle"))
        title = object->GetComponent<engine::Text>();
    Figures titleChanging;
    std::uint64_t partFrames = 0;
    if (title != nullptr) {
        const engine::Color colours[2] = {title->color, engine::Color(1.0f, 0.85f, 0.4f)};
        std::size_t next = 0;
        const engine::PhaseHookId hook =
            engine.AddPhaseHook(engine::FramePhase::AfterFrame, [&] { title->color = colours[++next % 2]; });
        Measure(engine, std::min(options.warmup, 10));
        const std::uint64_t partsBefore = renderer.PartFrames();
        titleChanging = Measure(engine, options.frames);
        partFrames = renderer.PartFrames() - partsBefore;
        engine.RemovePhaseHook(hook);
        title->color = colours[0];
    }

    // Idle: the same scene at a steady 60 frames a second, drawn only when it changes, then drawn always.
    renderer.SetDrawEveryFrame(false);
    const std::uint64_t drawnBefore = renderer.DrawnFrames();
    const std::uint64_t keptBefore = renderer.KeptFrames();
    const double idleCpu = PacedCpuPercent(engine, options.idleSeconds);
    const std::uint64_t idleDrawn = renderer.DrawnFrames() - drawnBefore;
    const std::uint64_t idleKept = renderer.KeptFrames() - keptBefore;
    renderer.SetDrawEveryFrame(true);
    const double drawingCpu = PacedCpuPercent(engine, options.idleSeconds);

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("login scene at %d x %d, %s; %u cores, %s rasteriser threads; %d frames after %d warm-up\n",
                platform->ScreenSize().x, platform->ScreenSize().y, platform->Window().Description().c_str(),
                std::thread::hardware_concurrency(), threads != nullptr ? threads : "?", options.frames,
                options.warmup);
    std::printf(
        "start-up to the login scene beyond the start scene's %.0f s: %.2f s (%d frames); settled after "
        "%d more\n",
        StartSceneCtrl::kHandOverSeconds, startUp, startFrames, settleFrames);
    Print("empty frame (clear only)", empty);
    Print("login scene, every frame drawn", login);
    std::printf("login scene: %zu UI draws a frame\n", renderer.LastUiDrawCount());
    if (title != nullptr) {
        Print("login scene, the title changing", titleChanging);
        std::printf(
            "title changing: %llu of %d frames drew only the changed area; / every frame drawn: p50 %.2f  "
            "p99 "
            "%.2f\n",
            static_cast<unsigned long long>(partFrames), options.frames, titleChanging.p50 / login.p50,
            titleChanging.p99 / login.p99);
    } else {
        std::printf("login scene: no Canvas/TxtTitle to change\n");
    }
    std::printf("login / empty frame time: p50 %.2f   p99 %.2f\n", login.p50 / empty.p50,
                login.p99 / empty.p99);
    std::printf(
        "idle on the login scene at 60 frames/s: %.1f %% of a core drawing only changes (%llu drawn, %llu "
        "kept) against %.1f %% drawing every frame: ratio %.3f\n",
        idleCpu, static_cast<unsigned long long>(idleDrawn), static_cast<unsigned long long>(idleKept),
        drawingCpu, idleCpu / drawingCpu);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("largest resident size of the program: %.0f MB\n",
                static_cast<double>(usage.ru_maxrss) / 1024);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
