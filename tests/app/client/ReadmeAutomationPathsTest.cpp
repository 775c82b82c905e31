// README's "Automation paths" tables: every path they list exists in its scene, on a headless run
// of the game's own scenes (start scene, login scene, loading scene, lobby, the board scenes, the
// instructions, the tutorial, and the persistent objects). The two board tables stand for every
// solid and every flat board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "engine/services/Profile.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "game/account/LoginConnectionSettings.h"
#include "game/i18n/LanguagesManager.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/headless/UiPath.h"

namespace client {
namespace {

// Every backticked path of the README's tables below "## Automation paths", by scene name.
std::map<std::string, std::vector<std::string>> ReadmePaths() {
    std::ifstream file(PARCELORA_SOURCE_DIR "/README.md");
    std::map<std::string, std::vector<std::string>> paths;
    bool inSection = false;
    std::string line;
    const std::regex path("`([A-Za-z]+Scene|Instruction|Tutorial|Persistent|[A-Za-z]+Board_[0-9]+)/([^`]+)`");
    while (std::getline(file, line)) {
        if (line.starts_with("## ")) inSection = line == "## Automation paths";
        if (!inSection || !line.starts_with("|")) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), path), end; it != end; ++it) {
            paths[(*it)[1]].push_back((*it)[1].str() + "/" + (*it)[2].str());
        }
    }
    return paths;
}

void ResetProcessState() {
    DRNetwokManager::Instance().ResetForTests();
    LanguagesManager::ResetInstanceForTests();
    LanguagesManager::SetServices(nullptr, nullptr);
    LoginConnectionSettings::ResetForTests();
    User::ResetToInitialValues();
    ScenesManager::next_Current_SceneTag = static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene);
}

class ReadmeAutomationPaths : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        std::random_device entropy;
        folder_ = std::filesystem::temp_directory_path() / ("parcelora-readme-" + std::to_string(entropy()));
        profile_ = std::make_unique<engine::Profile>(
            folder_, engine::SecretStoreOptions{.backend = engine::SecretBackend::File});
        LanguagesManager::SetServices(&profile_->Settings(), &resources_);
        // Nothing to reach: the scene's connection fails at once, without a look-up.
        LoginConnectionSettings::Current().ports = {};
        engine::HeadlessHarnessOptions options;
        options.services = {&profile_->Settings(), &profile_->Secrets(), &resources_, &random_};
        options.logToConsole = false;
        harness_ = std::make_unique<engine::HeadlessHarness>(options);
        RegisterGameScenes(harness_->GetEngine());
    }
    void TearDown() override {
        harness_.reset();
        ResetProcessState();
        std::filesystem::remove_all(folder_);
    }
    void ExpectEveryPathOf(const std::string& scene) {
        const std::vector<std::string>& paths = readme_[scene];
        EXPECT_FALSE(paths.empty()) << "README lists no path of " << scene;
        for (const std::string& path : paths) {
            std::string why;
            EXPECT_NE(engine::UiPath::Resolve(harness_->GetEngine(), path, &why), nullptr) << why;
        }
    }
    // The paths of `model`'s table as they read in the board scene `board`: its name in place of the
    // model's, and a numbered line or land checked as far as its group (its numbers are the model's).
    void ExpectBoardLike(const std::string& model, const std::string& board) {
        const std::regex numbered("/(Line|Land)[0-9]+$");
        for (const std::string& path : readme_[model]) {
            std::string alike = std::regex_replace(path, std::regex(model), board);
            alike = std::regex_replace(alike, numbered, "");
            std::string why;
            EXPECT_NE(engine::UiPath::Resolve(harness_->GetEngine(), alike, &why), nullptr)
                << why << " (README's " << model << " table, read for " << board << ")";
        }
    }
    bool RunUntilScene(const std::string& name) {
        return harness_->RunUntil([&] { return harness_->GetEngine().ActiveScene().Name() == name; }, 200,
                                  0.1);
    }

    std::map<std::string, std::vector<std::string>> readme_ = ReadmePaths();
    std::filesystem::path folder_;
    engine::Resources resources_{{PARCELORA_ASSETS_DIR}};
    engine::Random random_{3};
    std::unique_ptr<engine::Profile> profile_;
    std::unique_ptr<engine::HeadlessHarness> harness_;
};

TEST_F(ReadmeAutomationPaths, EveryListedPathIsInItsScene) {
    ASSERT_TRUE(harness_->LoadSceneNow("StartScene"));
    ExpectEveryPathOf("StartScene");
    ASSERT_TRUE(RunUntilScene("LoginScene"));
    harness_->Step();
    ExpectEveryPathOf("LoginScene");
    ExpectEveryPathOf("Persistent");
    harness_->GetEngine().FindComponentOfType<ScenesManager>(true)->ChangeScene(
        ScenesManager::SceneTags::MainRoomScene);
    ASSERT_TRUE(RunUntilScene("LoadingScene"));
    ExpectEveryPathOf("LoadingScene");
    ASSERT_TRUE(RunUntilScene("MainRoomScene"));
    harness_->Step();
    ExpectEveryPathOf("MainRoomScene");
    for (const std::string board : {"CubeBoard_54", "SquareBoard_9"}) {
        ASSERT_TRUE(harness_->LoadSceneNow(board));
        harness_->Step();
        ExpectEveryPathOf(board);
    }
    for (const std::string& board : geometry::BoardNames()) {
        SCOPED_TRACE(board);
        ASSERT_TRUE(harness_->LoadSceneNow(board));
        harness_->Step();
        ExpectBoardLike(geometry::BuildBoard(board)->solid ? "CubeBoard_54" : "SquareBoard_9", board);
    }
    ASSERT_TRUE(harness_->LoadSceneNow("Instruction"));
    harness_->Step();
    ExpectEveryPathOf("Instruction");
    ScenesManager::next_Current_SceneTag = static_cast<std::uint8_t>(ScenesManager::SceneTags::Tutorial);
    LanguagesManager::Instance().ChangeSceneStringDic(ScenesManager::next_Current_SceneTag);
    ASSERT_TRUE(harness_->LoadSceneNow("Tutorial"));
    harness_->Step(3);
    ExpectEveryPathOf("Tutorial");
    EXPECT_EQ(readme_.size(), 9u) << "a scene's table is checked here once its scene loads in this test";
}

}  // namespace
}  // namespace client
