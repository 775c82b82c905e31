#pragma once
// The few widgets the desktop platform's own panels (the demo ads, the share panel) are made of,
// built on the engine's UI in its persistent objects, above every scene: a full-screen root, panels
// of colour, plain texts and buttons. Positions are fractions of the parent (y up).
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"

namespace engine {
class Button;
class Engine;
class SceneObject;
class Text;
}  // namespace engine

namespace sdlplatform::overlay_ui {

// Drawn above the game's own canvases, the notifications included.
constexpr int kSortOrder = 1000;

// A root that covers the screen, blocks presses to what is behind and is coloured `backdrop`.
engine::SceneObject& AddRoot(engine::Engine& engine, std::string name, engine::Color backdrop);
engine::SceneObject& AddPanel(engine::SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max,
                              engine::Color color);
engine::Text& AddText(engine::SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max,
                      std::string text, float fontSize, engine::Color color = engine::Color::White());
engine::Button& AddButton(engine::SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max,
                          engine::Color face, std::string label, float fontSize,
                          std::function<void()> onClick);

}  // namespace sdlplatform::overlay_ui
