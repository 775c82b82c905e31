/*
 * Gives the engine a builder for each scene name the game can load. Registration only stores the
 * builders under their names; a scene's objects are made when its builder is run with a scene.
 */
#include "app/scenes/GameScenes.h"

#include <string>

#include "app/scenes/LoadingScene.h"
#include "app/scenes/LoginScene.h"
#include "app/scenes/PlaceholderScene.h"
#include "app/scenes/StartScene.h"
#include "app/scenes/TutorialScene.h"
#include "app/scenes/boards/BoardScene.h"
#include "app/scenes/instruction/InstructionScene.h"
#include "app/scenes/lobby/MainRoomScene.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "engine/Engine.h"
#include "game/shell/ScenesManager.h"

void RegisterGameScenes(engine::Engine& engine) {
    // Placeholders go in first, so the real builders below are registered after them for the names
    // they share. Moving this loop down would put the placeholders last.
    for (const std::string_view name : ScenesManager::SceneNames()) {
        engine.RegisterScene(std::string(name), BuildPlaceholderScene);
    }
    using Tag = ScenesManager::SceneTags;
    engine.RegisterScene(std::string(ScenesManager::SceneName(Tag::StartScene)), BuildStartScene);
    engine.RegisterScene(std::string(ScenesManager::SceneName(Tag::LoadingScene)), BuildLoadingScene);
    engine.RegisterScene(std::string(ScenesManager::SceneName(Tag::LoginScene)), BuildLoginScene);
    for (const std::string& board : geometry::BoardNames()) {
        // The board name is captured by copy, because the builder can run after the loop's
        // reference is gone.
        engine.RegisterScene(board, [board](engine::Scene& scene) { BuildBoardScene(scene, board); });
    }
    engine.RegisterScene(std::string(ScenesManager::SceneName(Tag::MainRoomScene)), BuildMainRoomScene);
    engine.RegisterScene(std::string(ScenesManager::SceneName(Tag::Instruction)), BuildInstructionScene);
    engine.RegisterScene(std::string(ScenesManager::SceneName(Tag::Tutorial)), BuildTutorialScene);
}
