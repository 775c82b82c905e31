#pragma once
// The twelve board scenes ("CubeBoard_54" ... "TriangleBoard_49"), built from the shared board
// geometry: the board with its lines (thin bars with colliders, under their face or edge group) and
// lands (in land order), the face markers, the camera, the face trigger, and the match's interface.
#include <string>
#include <string_view>

#include "app/scenes/match/MatchHud.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class GameCntrl;

void BuildBoardScene(engine::Scene& scene, std::string_view boardName);

// The board with its controller and its interface, for a scene that holds more than the board (the
// tutorial): the 3D objects under `holder` (scene roots when nullptr), the interface on its own root
// canvas named `hudCanvasName`. Both null when no board has that name.
struct BoardRig {
    GameCntrl* game = nullptr;
    engine::SceneObject* hudCanvas = nullptr;
};
BoardRig BuildBoardRig(engine::Scene& scene, std::string_view boardName, engine::SceneObject* holder,
                       std::string hudCanvasName, MatchHudPlace hudPlace = {});
