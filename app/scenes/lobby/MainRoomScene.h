#pragma once
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class MainRoomSceneMng;

// The lobby: the player's header, the online counters, the room buttons and every lobby panel.
void BuildMainRoomScene(engine::Scene& scene);

// The lobby's objects for a scene that holds more (the tutorial): the scene manager with the panels'
// components on "RoomCtrl_GO" under `holder` (scene roots when nullptr), the panels on the root
// canvas "Canvas".
struct LobbyRig {
    MainRoomSceneMng& lobby;
    engine::SceneObject& logic;
    engine::SceneObject& canvas;
};
LobbyRig BuildLobbyRig(engine::Scene& scene, engine::SceneObject* holder);
