// Times whole frames (Engine::Step: the scene's components, the UI and text batched and drawn, the
// frame shown) of the login scene, each waited for to the last pixel (a one-pixel read-back), so
// the software rasteriser's threads are counted too.
//
//   SDL_VIDEODRIVER=offscreen bench_render [FRAMES]
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SecretStore.h"
#include "engine/services/SettingsStore.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"

namespace {

struct Figures {
    double fps = 0, p50 = 0, p99 = 0, worst = 0;
};

// Milliseconds of each of `frames` frames.
Figures Measure(engine::Engine& engine, int frames) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    std::vector<std::uint8_t> pixel;
    engine::Renderer* renderer = engine.Platform().GetRenderer();
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        renderer->ReadPixels(0, 0, 1, 1, pixel);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        times.push_back(ms);
        total += ms;
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
    };
    return {1000.0 * frames / total, at(0.50), at(0.99), times.back()};
}

void Print(const char* what, const Figures& f) {
    std::printf("%-34s %8.1f fps   p50 %6.2f ms   p99 %6.2f ms   worst %6.2f ms\n", what, f.fps, f.p50, f.p99,
                f.worst);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    sdlplatform::SdlPlatformOptions options;
    options.vsync = false;
    options.audio = false;
    auto platform = sdlplatform::SdlPlatform::Create(options);
    if (platform == nullptr) {
        std::fprintf(stderr, "bench_render: no GL context (see the log above)\n");
        return 1;
    }
    engine::SettingsStore settings;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("parcelora-bench-render-" + std::to_string(::getpid()));
    engine::SecretStore secrets(folder, engine::SecretStoreOptions{.backend = engine::SecretBackend::File});
    engine::Resources resources({std::string(PARCELORA_ASSETS_DIR)});
    engine::Random random;
    random.Seed(1);
    engine::Engine engine(*platform, engine::EngineServices{&settings, &secrets, &resources, &random});

    // Baseline: frames with nothing in them.
    Measure(engine, 30);
    const Figures empty = Measure(engine, frames);

    RegisterGameScenes(engine);
    engine.LoadScene("StartScene");
    // Through the start and loading scenes, in real time, to the login scene.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (engine.ActiveScene().Name() != "LoginScene" && std::chrono::steady_clock::now() < deadline)
        engine.Step();
    if (engine.ActiveScene().Name() != "LoginScene") {
        std::fprintf(stderr, "bench_render: the login scene did not load (active: %s)\n",
                     engine.ActiveScene().Name().c_str());
        return 1;
    }
    Measure(engine, 60);  // glyphs rasterised, pictures uploaded
    const Figures login = Measure(engine, frames);

    std::printf("%d frames at %d x %d, %s\n", frames, platform->ScreenSize().x, platform->ScreenSize().y,
                platform->Window().Description().c_str());
    Print("empty frame (clear and show)", empty);
    Print("login scene", login);
    std::printf("login / empty frame time (p50): %.2f\n", login.p50 / empty.p50);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
