#pragma once
// The interface of a board scene over the board: the player cards across the top with their emoji
// bubbles, the face label, the countdown, and along the bottom the turn timer, surrender, emoji,
// face, zoom and rotation-speed buttons with their floating panels. Wires them to the controller.
#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class GameCntrl;
class Trigger;

// The cards' bar ends this far below the top of the screen, under the round-trip label's band.
constexpr float kMatchTopBarDrop = 0.025f;

// Where the interface sits on the screen: the cards' bar this far below the top, the controls (and
// the emoji button with its panel) this far above the bottom, for a scene with a bar of its own there.
struct MatchHudPlace {
    float topDrop = kMatchTopBarDrop;
    float bottomLift = 0.0f;
};

// The canvas comes back hidden: show it once the controller is created, which its parts look up.
engine::SceneObject& BuildMatchHud(engine::Scene& scene, GameCntrl& game, Trigger& trigger,
                                   std::string canvasName = "Canvas", MatchHudPlace place = {});
