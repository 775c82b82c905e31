// Draws the instruction scene's pictures from the real lobby and board scenes, offscreen, in both
// languages: each picture a part of a screen the player knows, scaled down (by area averaging) to
// the size the instruction scene shows it at, so it is drawn there pixel for pixel.
//
//   instruction_pictures DIR    writes DIR/instruction/NAME-en.png and NAME-ar.png
//
// Run at build time (SDL's offscreen video driver: no display needed).
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "app/scenes/boards/SampleMatch.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/PngEncoder.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SecretStore.h"
#include "engine/services/SettingsStore.h"
#include "game/i18n/LanguagesManager.h"
#include "game/lobby/MRS_RoomCriteriaCtrl.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/match/GameCntrl.h"
#include "game/shell/ScenesManager.h"
#include "game/state/ServerDates.h"
#include "game/state/User.h"
#include "game/tutorial/InstructionPictureList.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// The match's countdown: four steps of a real second, and a few frames.
constexpr double kCountdownSeconds = 4.3;

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // bottom row first
};

void Steps(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
}

bool Load(engine::Engine& engine, const std::string& scene) {
    if (const auto tag = ScenesManager::FindSceneTag(scene)) {
        ScenesManager::next_Current_SceneTag = *tag;
        LanguagesManager::Instance().ChangeSceneStringDic(*tag);
    }
    engine.LoadScene(scene);
    for (int i = 0; i < 20 && engine.ActiveScene().Name() != scene; ++i) engine.Step();
    if (engine.ActiveScene().Name() != scene) {
        std::fprintf(stderr, "instruction_pictures: the scene %s did not load\n", scene.c_str());
        return false;
    }
    return true;
}

Frame Capture(engine::Engine& engine) {
    Steps(engine, 12);
    Frame frame;
    const glm::ivec2 size = engine.Platform().ScreenSize();
    frame.width = size.x;
    frame.height = size.y;
    engine.Platform().GetRenderer()->ReadPixels(0, 0, size.x, size.y, frame.rgb);
    return frame;
}

// The crop (reference pixels of the 720 x 1280 screen, y from the top) averaged down to `out`.
std::vector<std::uint8_t> CropScaled(const Frame& frame, const instruction_pictures::Crop& crop,
                                     glm::ivec2 out) {
    const float unit = static_cast<float>(frame.width) / instruction_pictures::kScreen.x;
    const float x0 = crop.x * unit;
    const float y0 = crop.y * unit;
    const float sx = crop.width * unit / static_cast<float>(out.x);
    const float sy = crop.height * unit / static_cast<float>(out.y);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(out.x * out.y * 3));
    for (int oy = 0; oy < out.y; ++oy) {
        for (int ox = 0; ox < out.x; ++ox) {
            // The source box of this pixel, rows counted from the top.
            const int xa = static_cast<int>(std::floor(x0 + ox * sx));
            const int xb = std::max(xa + 1, static_cast<int>(std::floor(x0 + (ox + 1) * sx)));
            const int ya = static_cast<int>(std::floor(y0 + oy * sy));
            const int yb = std::max(ya + 1, static_cast<int>(std::floor(y0 + (oy + 1) * sy)));
            float sum[3] = {0, 0, 0};
            int count = 0;
            for (int y = ya; y < yb && y < frame.height; ++y) {
                const int row = frame.height - 1 - y;
                for (int x = xa; x < xb && x < frame.width; ++x) {
                    const std::uint8_t* p = &frame.rgb[static_cast<std::size_t>((row * frame.width + x) * 3)];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++count;
                }
            }
            // Written bottom row first, as the encoder takes it.
            std::uint8_t* q = &rgb[static_cast<std::size_t>(((out.y - 1 - oy) * out.x + ox) * 3)];
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>(std::lround(sum[c] / std::max(1, count)));
        }
    }
    return rgb;
}

bool Write(const std::filesystem::path& folder, const Frame& frame, const instruction_pictures::Entry& entry,
           const char* language) {
    const glm::ivec2 size = instruction_pictures::ShownSize(entry.crop);
    const auto png = engine::PngEncoder::EncodeRgb(size.x, size.y, CropScaled(frame, entry.crop, size));
    const std::filesystem::path path = folder / instruction_pictures::FileName(entry.name, language);
    std::string error;
    if (!png || !engine::AtomicFile::Write(path, *png, error)) {
        std::fprintf(stderr, "instruction_pictures: could not write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool WriteFrom(const std::filesystem::path& folder, const Frame& frame, instruction_pictures::Source source,
               const char* language) {
    for (const instruction_pictures::Entry& entry : instruction_pictures::Entries()) {
        if (entry.source == source && !Write(folder, frame, entry, language)) return false;
    }
    return true;
}

void SetUpPlayer() {
    User::ResetToInitialValues();
    User::name = "Layla";
    User::coins = 1250;
    User::xp_lv = XP_Levels_Calculator(340);
    User::adsPoints = 4;
    User::iconTagValueSelected = 3;
    User::frameTagValueSelected = 1;
    // The same picture from every build.
    if (const auto when = ParseServerDate("2026-03-05 18:30:00")) User::lastLogin = *when;
}

bool LobbyPictures(engine::Engine& engine, const std::filesystem::path& folder, const char* language) {
    SetUpPlayer();
    if (!Load(engine, "MainRoomScene")) return false;
    Steps(engine, 4);
    auto* lobby = engine.FindComponentOfType<MainRoomSceneMng>(true);
    auto* criteria = engine.FindComponentOfType<MRS_RoomCriteriaCtrl>(true);
    if (lobby == nullptr || criteria == nullptr) return false;
    lobby->OD_msgOnlineData(128, 14);
    using instruction_pictures::Source;
    if (!WriteFrom(folder, Capture(engine), Source::Lobby, language)) return false;
    criteria->RC_ClkNewRoomBtnMain();
    if (!WriteFrom(folder, Capture(engine), Source::NewRoom, language)) return false;
    lobby->DisableAllPnls_ShowMainPnl(true);
    criteria->RC_ClkVsRobotMain();
    if (!WriteFrom(folder, Capture(engine), Source::VsComputer, language)) return false;
    lobby->DisableAllPnls_ShowMainPnl(true);
    criteria->RC_ClkSearchRoomMain();
    return WriteFrom(folder, Capture(engine), Source::SearchRoom, language);
}

// The match a few turns in: lands taken in two colours, the local player to play.
bool BoardPictures(engine::Engine& engine, const std::filesystem::path& folder, const char* language) {
    SetUpSampleRoom(4);
    if (!Load(engine, "CubeBoard_54")) return false;
    auto* game = engine.FindComponentOfType<GameCntrl>(true);
    if (game == nullptr) return false;
    game->G_msgStartGame(SampleLandValues(game->landsList.size()));
    // The countdown runs in real time: the match is in play once it is over.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kCountdownSeconds);
    while (std::chrono::steady_clock::now() < until) {
        engine.Step();
        // A few frames a second are enough: the wait costs no processor time.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const glm::quat opening = game->board->transform.LocalRotation();
    const auto board = geometry::BuildBoard("CubeBoard_54");
    TakeLands(*game, 0, {0, 1, 3}, *board);
    TakeLands(*game, 1, {8, 5}, *board);
    game->needsAutoRotateToSelectedLine = false;
    game->board->transform.SetLocalRotation(opening);
    return WriteFrom(folder, Capture(engine), instruction_pictures::Source::Board, language);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: instruction_pictures DIR\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The scenes run with no server: their complaints about it are no news. Errors are shown only
    // when a picture cannot be drawn.
    engine::Log::SetConsoleEnabled(false);
    engine::CapturingLogSink log;
    const auto fail = [&log](const char* what) {
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "  %s\n", line.text.c_str());
        }
        std::fprintf(stderr, "instruction_pictures: %s\n", what);
        return 1;
    };
    sdlplatform::SdlPlatformOptions options;
    options.vsync = false;
    options.audio = false;
    auto platform = sdlplatform::SdlPlatform::Create(options);
    if (platform == nullptr) {
        return fail(
            "no GL context for offscreen drawing (the lines above say why); scripts/setup installs "
            "the packages it needs");
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / instruction_pictures::kFolder;
    std::filesystem::create_directories(folder);
    engine::SettingsStore settings;
    // No first-visit offer over the lobby.
    settings.SetInt("Tutorial", 1);
    const std::filesystem::path secretsFolder =
        std::filesystem::temp_directory_path() /
        ("parcelora-instruction-pictures-" + std::to_string(::getpid()));
    engine::SecretStore secrets(secretsFolder,
                                engine::SecretStoreOptions{.backend = engine::SecretBackend::File});
    engine::Resources resources({std::string(PARCELORA_ASSETS_DIR)});
    engine::Random random;
    random.Seed(1);
    LanguagesManager::SetServices(&settings, &resources);
    int status = 0;
    {
        engine::Engine engine(*platform, engine::EngineServices{&settings, &secrets, &resources, &random});
        RegisterGameScenes(engine);
        for (const std::uint8_t language : {std::uint8_t{1}, std::uint8_t{0}}) {
            LanguagesManager::Instance().ChangeLanguage(language, false);
            const char* name = language == 0 ? "ar" : "en";
            if (!LobbyPictures(engine, folder, name) || !BoardPictures(engine, folder, name)) {
                status = 1;
                break;
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(secretsFolder, ignored);
    return status == 0 ? 0 : fail("a picture could not be drawn (the lines above say why)");
}
