#pragma once
namespace engine {
class Scene;
}

// The lobby: the player's header, the online counters, the room buttons and every lobby panel.
void BuildMainRoomScene(engine::Scene& scene);
