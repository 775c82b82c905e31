// Frames of the biggest board scene, CubeBoard_150 with four players, while the board turns under a
// drag, each waited for to the last pixel (a one-pixel read-back), next to the login scene's frames
// in the same run; and the heap allocations of those frames once the board is built. Then every
// board scene the same way, with a fifth of the frames each (the flat ones do not turn under a drag;
// they are drawn every frame all the same).
//
//   SDL_VIDEODRIVER=offscreen bench_board [FRAMES]
//   SDL_VIDEODRIVER=offscreen bench_board --png DIR [ar]   the README's pictures of the board scenes
//                                                           and of the lobby's game-end panel
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "app/scenes/boards/SampleMatch.h"
#include "bench/support/OfflineNotices.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/scene3d/Camera.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SecretStore.h"
#include "engine/services/SettingsStore.h"
#include "game/i18n/LanguagesManager.h"
#include "game/match/EmojiCtrl.h"
#include "game/match/GameCntrl.h"
#include "game/profile/ProfileIconsFramesListMenu.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/render/GlRenderer.h"
#include "platform/sdl/render/PngFile.h"
#include "tests/support/AllocationCounter.h"

namespace {

struct Figures {
    double fps = 0, p50 = 0, p99 = 0, worst = 0;
    double allocationsPerFrame = 0;
    int framesAllocating = 0;
};

Figures Measure(engine::Engine& engine, int frames, const std::function<void(int)>& beforeFrame = {}) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    std::vector<std::uint8_t> pixel;
    pixel.reserve(16);
    engine::Renderer* renderer = engine.Platform().GetRenderer();
    double total = 0;
    std::size_t allocations = 0;
    int framesAllocating = 0;
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame(i);
        const test_support::ThreadAllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        renderer->ReadPixels(0, 0, 1, 1, pixel);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Count();
        if (scope.Count() > 0) ++framesAllocating;
        times.push_back(ms);
        total += ms;
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
    };
    return {1000.0 * frames / total,
            at(0.50),
            at(0.99),
            times.back(),
            static_cast<double>(allocations) / static_cast<double>(frames),
            framesAllocating};
}

void Print(const char* what, const Figures& f) {
    std::printf(
        "%-34s %8.1f fps   p50 %6.2f ms   p99 %6.2f ms   worst %6.2f ms   %.2f allocations a frame, %d "
        "frames "
        "allocating\n",
        what, f.fps, f.p50, f.p99, f.worst, f.allocationsPerFrame, f.framesAllocating);
}

bool LoadBoard(engine::Engine& engine, const std::string& board) {
    if (const auto tag = ScenesManager::FindSceneTag(board))
        LanguagesManager::Instance().ChangeSceneStringDic(*tag);
    engine.LoadScene(board);
    for (int i = 0; i < 20 && engine.ActiveScene().Name() != board; ++i) engine.Step();
    return engine.ActiveScene().Name() == board;
}

// Land values for the board, then the countdown run through (at least a few frames a second, so a
// slow first frame cannot skip it).
void StartMatch(engine::Engine& engine, GameCntrl& game, double seconds = 4.3) {
    game.G_msgStartGame(SampleLandValues(game.landsList.size()));
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (int frames = 0; std::chrono::steady_clock::now() < until || frames < 10; ++frames) engine.Step();
}

void StepFor(engine::Engine& engine, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (int frames = 0; std::chrono::steady_clock::now() < until || frames < 10; ++frames) engine.Step();
}

bool Save(engine::Engine& engine, const std::string& path) {
    for (int i = 0; i < 20; ++i) engine.Step();
    std::vector<std::uint8_t> pixels;
    const glm::ivec2 size = engine.Platform().ScreenSize();
    engine.Platform().GetRenderer()->ReadPixels(0, 0, size.x, size.y, pixels);
    std::string error;
    if (!sdlplatform::WritePngRgb(path, size.x, size.y, pixels, error)) {
        std::fprintf(stderr, "bench_board: %s\n", error.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// A robot match on SquareBoard_9 played to its end through the match controller: every land taken,
// the robot's worth less than nothing, the results as the server sends them, then the lobby with
// its game-end panel.
int WriteGameEndPicture(engine::Engine& engine, const std::string& path) {
    User::playersList.Clear();
    static const ProfileIconsFramesListMenu pictures;
    const auto pick = [](const std::vector<engine::SpriteHandle>& list, std::size_t i) {
        return list.empty() ? engine::SpriteHandle{} : list[i % list.size()];
    };
    User::playersList.Add(
        Player(0, "Layla", 2, 300, pick(pictures.profileIconList, 3), pick(pictures.framesList, 1)));
    User::playersList.Add(
        Player(1, "Expert_PC", 5, 820, pick(pictures.robotIconProfile, 2), pick(pictures.framesList, 2)));
    User::room = Room(1, 0, 0, 2, 2, 2, 0, "Layla", 30, -3, 3);
    User::whosTurnID = 0;
    if (!LoadBoard(engine, "SquareBoard_9")) return 1;
    auto* game = engine.FindComponentOfType<GameCntrl>(true);
    // Land values -3, 2, 2, -1, -3, 2, 1, 1, -1: Layla's lands are worth 2, the robot's -2.
    StartMatch(engine, *game);
    const auto board = geometry::BuildBoard("SquareBoard_9");
    TakeLands(*game, 0, {1, 2, 4, 5, 8}, *board);
    TakeLands(*game, 1, {0, 3, 6, 7}, *board);
    StepFor(engine, 0.5);
    game->StartRoutine(game->G_msgGameEnd({0, 1}, {34, 12}, {25, 5}));
    StepFor(engine, GameCntrl::kGameEndWait + 0.3);
    // The scene change itself goes through the scenes manager of a running client; here the lobby
    // is loaded straight away with the results the match left in User.
    if (const auto tag = ScenesManager::FindSceneTag("MainRoomScene"))
        LanguagesManager::Instance().ChangeSceneStringDic(*tag);
    engine.LoadScene("MainRoomScene");
    for (int i = 0; i < 20 && engine.ActiveScene().Name() != "MainRoomScene"; ++i) engine.Step();
    if (engine.ActiveScene().Name() != "MainRoomScene") return 1;
    StepFor(engine, 1.0);
    return Save(engine, path) ? 0 : 1;
}

// Every board at its opening turn once the match has begun; then a match with captures in two
// colours, the countdown and the emoji panel, in the language asked for.
int WritePictures(engine::Engine& engine, const std::string& folder, bool arabic) {
    std::filesystem::create_directories(folder);
    LanguagesManager::Instance().ChangeLanguage(arabic ? 0 : 1, false);
    const std::string language = arabic ? "ar" : "en";
    if (!arabic) {
        for (const std::string& name : geometry::BoardNames()) {
            SetUpSampleRoom(2);
            if (!LoadBoard(engine, name)) return 1;
            StartMatch(engine, *engine.FindComponentOfType<GameCntrl>(true));
            if (!Save(engine, folder + "/board-" + name + ".png")) return 1;
        }
    }
    SetUpSampleRoom(4);
    if (!LoadBoard(engine, "CubeBoard_54")) return 1;
    auto* game = engine.FindComponentOfType<GameCntrl>(true);
    StartMatch(engine, *game, 1.4);
    if (!Save(engine, folder + "/countdown-" + language + ".png")) return 1;
    StepFor(engine, 3.2);
    const auto board = geometry::BuildBoard("CubeBoard_54");
    const glm::quat opening = game->board->transform.LocalRotation();
    TakeLands(*game, 0, {0, 1, 3}, *board);
    TakeLands(*game, 1, {8, 5}, *board);
    game->needsAutoRotateToSelectedLine = false;
    game->board->transform.SetLocalRotation(opening);
    if (!Save(engine, folder + "/match-" + language + ".png")) return 1;
    if (auto* emoji = engine.FindComponentOfType<EmojiCtrl>(true)) emoji->EmojiPnlClicked();
    if (!Save(engine, folder + "/emoji-" + language + ".png")) return 1;
    return WriteGameEndPicture(engine, folder + "/game-end-" + language + ".png");
}

// The board with four players while a slow drag turns it back and forth across the middle of the
// screen, one step a frame: a short warm-up, then FRAMES frames. Nothing when the scene does not load
// or the board does not turn.
std::optional<Figures> MeasureTurning(engine::Engine& engine, const std::string& board, int frames) {
    SetUpSampleRoom(4);
    if (!LoadBoard(engine, board)) {
        std::fprintf(stderr, "bench_board: %s did not load\n", board.c_str());
        return std::nullopt;
    }
    bench_support::CloseOfflineNotices(engine);
    auto* game = engine.FindComponentOfType<GameCntrl>(true);
    StartMatch(engine, *game);
    const glm::vec2 centre = glm::vec2(engine.Platform().ScreenSize()) * 0.5f;
    engine.Input().InjectTouchBegin(1, centre);
    const auto drag = [&](int i) {
        const float x = centre.x + 200.0f * std::sin(static_cast<float>(i) * 0.02f);
        engine.Input().InjectTouchMove(1, {x, centre.y + 40.0f * std::cos(static_cast<float>(i) * 0.013f)});
    };
    Measure(engine, std::min(60, frames), drag);
    // Frames of a solid board that did not turn would measure less than they claim (flat boards do
    // not turn under a drag; theirs are drawn every frame all the same).
    glm::quat last = game->board->transform.LocalRotation();
    int framesTurned = 0;
    const Figures turning = Measure(engine, frames, [&](int i) {
        const glm::quat now = game->board->transform.LocalRotation();
        if (now != last) ++framesTurned;
        last = now;
        drag(i);
    });
    engine.Input().InjectTouchEnd(1, centre);
    if (game->is3dBoard && framesTurned == 0) {
        std::fprintf(stderr, "bench_board: %s did not turn under the drag\n", board.c_str());
        return std::nullopt;
    }
    return turning;
}

}  // namespace

int main(int argc, char** argv) {
    const bool pictures = argc > 2 && std::string(argv[1]) == "--png";
    const int frames = !pictures && argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // A two-core machine's rasteriser; the environment may ask for more (or fewer).
    setenv("LP_NUM_THREADS", "2", 0);
    sdlplatform::SdlPlatformOptions options;
    options.vsync = false;
    options.audio = false;
    auto platform = sdlplatform::SdlPlatform::Create(options);
    if (platform == nullptr) {
        std::fprintf(stderr, "bench_board: no GL context (see the log above)\n");
        return 1;
    }
    engine::SettingsStore settings;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("parcelora-bench-board-" + std::to_string(::getpid()));
    engine::SecretStore secrets(folder, engine::SecretStoreOptions{.backend = engine::SecretBackend::File});
    engine::Resources resources({std::string(PARCELORA_ASSETS_DIR)});
    engine::Random random;
    random.Seed(1);
    LanguagesManager::SetServices(&settings, &resources);
    engine::Engine engine(*platform, engine::EngineServices{&settings, &secrets, &resources, &random});
    RegisterGameScenes(engine);
    if (pictures) {
        const int result = WritePictures(engine, argv[2], argc > 3 && std::string(argv[3]) == "ar");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return result;
    }

    // Every frame drawn, changed or not, for both scenes.
    platform->Gl().SetDrawEveryFrame(true);
    engine.LoadScene("StartScene");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (engine.ActiveScene().Name() != "LoginScene" && std::chrono::steady_clock::now() < deadline)
        engine.Step();
    if (engine.ActiveScene().Name() != "LoginScene") {
        std::fprintf(stderr, "bench_board: the login scene did not load\n");
        return 1;
    }
    Measure(engine, 60);
    const Figures login = Measure(engine, frames);

    const std::optional<Figures> turning = MeasureTurning(engine, "CubeBoard_150", frames);
    if (!turning) return 1;
    const std::size_t meshDraws = platform->Gl().LastMeshDrawCount();
    const std::size_t uiDraws = platform->Gl().LastUiDrawCount();
    // Every board scene the same way, with fewer frames each.
    const int framesEach = std::max(10, frames / 5);
    std::vector<std::pair<std::string, Figures>> boards;
    for (const std::string& name : geometry::BoardNames()) {
        const std::optional<Figures> figures = MeasureTurning(engine, name, framesEach);
        if (!figures) return 1;
        boards.emplace_back(name, *figures);
    }

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("%d frames at %d x %d, %s; %s rasteriser threads\n", frames, platform->ScreenSize().x,
                platform->ScreenSize().y, platform->Window().Description().c_str(),
                threads != nullptr ? threads : "?");
    Print("login scene", login);
    Print("CubeBoard_150, 4 players, turning", *turning);
    std::printf("CubeBoard_150: %zu mesh draws and %zu UI draws a frame\n", meshDraws, uiDraws);
    std::printf("board / login frame time (p99): %.2f; board p99 %s 8 ms\n", turning->p99 / login.p99,
                turning->p99 < 8.0 ? "under" : "over");
    std::printf("every board, 4 players, the solid ones turning, %d frames each:\n", framesEach);
    for (const auto& [name, figures] : boards) {
        std::printf("  %-18s p50 %6.2f ms   p99 %6.2f ms   worst %6.2f ms   p99 / login p99 %.2f\n",
                    name.c_str(), figures.p50, figures.p99, figures.worst, figures.p99 / login.p99);
    }
    const auto [fastest, slowest] =
        std::minmax_element(boards.begin(), boards.end(),
                            [](const auto& a, const auto& b) { return a.second.p99 < b.second.p99; });
    std::printf("every board's p99: from %.2f ms (%s) to %.2f ms (%s); %zu of %zu under 8 ms\n",
                fastest->second.p99, fastest->first.c_str(), slowest->second.p99, slowest->first.c_str(),
                static_cast<std::size_t>(std::count_if(boards.begin(), boards.end(),
                                                       [](const auto& b) { return b.second.p99 < 8.0; })),
                boards.size());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
