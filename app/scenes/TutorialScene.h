#pragma once
// The tutorial: a working copy of the lobby (its scene manager in tutorial mode and its panels, on
// "RoomCtrl_GO"), the tutorial board ("gameCtrl_Go": CubeBoard_54 with its match controller, the
// network left out), and the tutorial's overlay and menu on the canvas "TutorialCanvas".
namespace engine {
class Scene;
}

void BuildTutorialScene(engine::Scene& scene);
