#pragma once
// Registers the builder of every scene of ScenesManager::SceneTags under its name.
namespace engine {
class Engine;
}

void RegisterGameScenes(engine::Engine& engine);
