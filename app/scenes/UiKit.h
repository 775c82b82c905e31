#pragma once
// Small helpers the scene builders lay their screens out with, in reference pixels of the
// 720 x 1280 portrait canvas.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Scene;
class SceneObject;
}  // namespace engine
class TMPTextSetter;

namespace ui_kit {

// A root carrying a canvas that covers the screen.
engine::SceneObject& AddCanvasRoot(engine::Scene& scene, std::string name, int sortOrder = 0);
// A child whose rectangle spans the fractions min..max of the parent, inset by `inset` pixels.
engine::RectTransform& Stretch(engine::SceneObject& object, glm::vec2 min = {0, 0}, glm::vec2 max = {1, 1},
                               float inset = 0);
// A child of a fixed size around a point of the parent (a fraction), moved by `offset` pixels.
engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 size,
                             glm::vec2 offset = {0, 0});
// A rectangle of colour (it blocks presses only when `blocksPresses`).
engine::Image& AddImage(engine::SceneObject& object, engine::Color color, bool blocksPresses = false);
// A text showing a language key; returns its text component.
TMPTextSetter& AddLocalisedText(engine::SceneObject& object, std::string_view keyName, float fontSize,
                                engine::Color color = engine::Color::White());
// A button with a coloured face and a localised label on the child "Txt".
engine::Button& AddButton(engine::SceneObject& object, engine::Color face, std::string_view labelKey,
                          float fontSize = 34);

}  // namespace ui_kit
