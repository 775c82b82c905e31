// Whole frames (Engine::Step, every frame drawn and waited for to the last pixel with a one-pixel
// read-back) of the lobby's main panel, next to the login scene's in the same run, both offscreen at
// 720 x 1280 with no game server (the notices of its absence closed over the lobby). The lobby is
// aimed at a p99 under 8 ms; this prints the figures and the ratio to the login scene, it does not
// judge them.
//
//   SDL_VIDEODRIVER=offscreen bench_lobby [--frames N] [--warmup N]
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
#include "bench/support/OfflineNotices.h"
#include "engine/Engine.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SecretStore.h"
#include "engine/services/SettingsStore.h"
#include "game/i18n/LanguagesManager.h"
#include "game/shell/ScenesManager.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/render/GlRenderer.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Figures {
    double p50 = 0, p99 = 0, worst = 0;
};

Figures Measure(engine::Engine& engine, int frames) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    std::vector<std::uint8_t> pixel;
    engine::Renderer* renderer = engine.Platform().GetRenderer();
    for (int i = 0; i < frames; ++i) {
        const auto start = SteadyClock::now();
        engine.Step();
        renderer->ReadPixels(0, 0, 1, 1, pixel);
        times.push_back(1000.0 * std::chrono::duration<double>(SteadyClock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
    };
    return {at(0.50), at(0.99), times.back()};
}

// Frames paced at 60 a second until the scene is the named one (or two minutes pass).
bool StepUntilScene(engine::Engine& engine, const std::string& name) {
    const auto start = SteadyClock::now();
    const auto period =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60));
    int frames = 0;
    while (engine.ActiveScene().Name() != name && SteadyClock::now() - start < std::chrono::seconds(120)) {
        engine.Step();
        std::this_thread::sleep_until(start + ++frames * period);
    }
    return engine.ActiveScene().Name() == name;
}

void Print(const char* what, const Figures& f) {
    std::printf("%-34s p50 %6.2f ms  p99 %6.2f ms  worst %6.2f ms\n", what, f.p50, f.p99, f.worst);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    int warmup = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(10, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--warmup") == 0 && i + 1 < argc) {
            warmup = std::max(0, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: bench_lobby [--frames N] [--warmup N]\n");
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    sdlplatform::SdlPlatformOptions platformOptions;
    platformOptions.vsync = false;
    platformOptions.audio = false;
    auto platform = sdlplatform::SdlPlatform::Create(platformOptions);
    if (platform == nullptr) {
        std::fprintf(stderr, "bench_lobby: no GL context (see the log above)\n");
        return 1;
    }
    sdlplatform::GlRenderer& renderer = platform->Gl();
    engine::SettingsStore settings;
    // The first-visit offer is not part of the lobby's everyday frame.
    settings.SetInt("Tutorial", 1);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("parcelora-bench-lobby-" + std::to_string(::getpid()));
    engine::SecretStore secrets(folder, engine::SecretStoreOptions{.backend = engine::SecretBackend::File});
    engine::Resources resources({std::string(PARCELORA_ASSETS_DIR)});
    engine::Random random;
    random.Seed(1);
    engine::Engine engine(*platform, engine::EngineServices{&settings, &secrets, &resources, &random});
    RegisterGameScenes(engine);
    renderer.SetDrawEveryFrame(true);

    engine.LoadScene("StartScene");
    if (!StepUntilScene(engine, "LoginScene")) {
        std::fprintf(stderr, "bench_lobby: the login scene did not load\n");
        return 1;
    }
    Measure(engine, warmup);
    const Figures login = Measure(engine, frames);

    // The lobby as the loading scene opens it: its texts first, then the scene.
    ScenesManager::next_Current_SceneTag = static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene);
    LanguagesManager::Instance().ChangeSceneStringDic(ScenesManager::next_Current_SceneTag);
    engine.LoadScene("MainRoomScene");
    if (!StepUntilScene(engine, "MainRoomScene")) {
        std::fprintf(stderr, "bench_lobby: the lobby did not load\n");
        return 1;
    }
    bench_support::CloseOfflineNotices(engine);
    Measure(engine, warmup);
    const Figures lobby = Measure(engine, frames);

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("%d x %d, %d frames after %d warm-up, every frame drawn; %s rasteriser threads\n",
                platform->ScreenSize().x, platform->ScreenSize().y, frames, warmup,
                threads != nullptr ? threads : "?");
    Print("login scene", login);
    Print("lobby main panel", lobby);
    std::printf(
        "lobby: %zu UI draws a frame; lobby / login frame time: p50 %.2f  p99 %.2f; lobby p99 %s 8 ms\n",
        renderer.LastUiDrawCount(), lobby.p50 / login.p50, lobby.p99 / login.p99,
        lobby.p99 < 8.0 ? "under" : "over");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
