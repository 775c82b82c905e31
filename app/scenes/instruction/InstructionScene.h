#pragma once
// The instructions scene: the back button and title, the topic and page lists, and the instruction
// panels, each a picture of the game's own screens over a short text; CtrlInstruction runs it.
namespace engine {
class Scene;
}

void BuildInstructionScene(engine::Scene& scene);
