#pragma once
// The widgets every scene builder lays its screens out with, in reference pixels of the 720 x 1280
// portrait canvas. Add* on an object dresses that object; Add* on a parent and a name creates that
// child, placed at a Spot. Modals dim and block the whole screen behind a centred box.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/scenes/ScenePalette.h"
#include "engine/ui/Color.h"

namespace engine {
class Button;
class Image;
class InputField;
class ListLayout;
class RectTransform;
class Scene;
class SceneObject;
class Slider;
enum class InputContentType;
}  // namespace engine
class TMPTextSetter;

namespace ui_kit {

// Where a child sits: a point of its parent (fractions, y up), its size and an offset, in pixels.
struct Spot {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 size{0, 0};
    glm::vec2 offset{0, 0};
};

// ---- Layout ----
// A root carrying a canvas that covers the screen.
engine::SceneObject& AddCanvasRoot(engine::Scene& scene, std::string name, int sortOrder = 0);
// The object's rectangle spans the fractions min..max of its parent, inset by `inset` pixels.
engine::RectTransform& Stretch(engine::SceneObject& object, glm::vec2 min = {0, 0}, glm::vec2 max = {1, 1},
                               float inset = 0);
// The object's rectangle has a fixed size around a point of its parent (a fraction), moved by
// `offset` pixels.
engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 size,
                             glm::vec2 offset = {0, 0});
// A child placed at a spot, with nothing on it yet.
engine::SceneObject& AddChild(engine::SceneObject& parent, std::string name, const Spot& spot);
// Lays the object's shown children out top down, centred, `spacing` pixels apart.
engine::ListLayout& AddColumn(engine::SceneObject& object, float spacing);

// ---- Dressing an object ----
// A rectangle of colour (it blocks presses only when `blocksPresses`).
engine::Image& AddImage(engine::SceneObject& object, engine::Color color, bool blocksPresses = false);
// A text showing a language key; returns its text component.
TMPTextSetter& AddLocalisedText(engine::SceneObject& object, std::string_view keyName, float fontSize,
                                engine::Color color = engine::Color::White());
// A button with a coloured face and a localised label on the child "Txt".
engine::Button& AddButton(engine::SceneObject& object, engine::Color face, std::string_view labelKey,
                          float fontSize = 34);

// ---- Children ----
// A panel of colour at a spot.
engine::SceneObject& AddPanel(engine::SceneObject& parent, std::string name, const Spot& spot,
                              engine::Color color, bool blocksPresses = false);
// A localised text at a spot.
TMPTextSetter& AddText(engine::SceneObject& parent, std::string name, const Spot& spot, std::string_view key,
                       float fontSize, engine::Color color = engine::Color::White());
// A button at a spot; `onClick` (when given) is its first listener.
engine::Button& AddButton(engine::SceneObject& parent, std::string name, const Spot& spot, engine::Color face,
                          std::string_view labelKey, float fontSize, std::function<void()> onClick = {});
// An input field on a dark face, with a localised hint on "Placeholder" while it is empty and the
// typed text, white, on "Text".
engine::InputField& AddInputField(engine::SceneObject& parent, std::string name, const Spot& spot,
                                  std::string_view hintKey, engine::InputContentType type);
// A slider at a spot: a dark track, the accent fill and a handle as wide as the track is high.
engine::Slider& AddSlider(engine::SceneObject& parent, std::string name, const Spot& spot);
// A full-screen picture behind everything else of its parent (presses go through it).
engine::SceneObject& AddBackdrop(engine::SceneObject& parent, std::string name, engine::Color color);

// ---- Modals ----
struct Modal {
    engine::SceneObject& panel;  // full screen: dims and blocks what is behind
    engine::SceneObject& box;    // the centred box, named "Box"
};
inline const engine::Color kDim = engine::Color(0, 0, 0, 0.72f);
// A modal, shown, its box at `box` (usually the screen's centre); the caller hides it when it starts
// hidden.
Modal AddModal(engine::SceneObject& parent, std::string name, const Spot& box, engine::Color boxColor,
               engine::Color dim = kDim);
// The close control in the box's upper right corner: a dark square with a white cross.
engine::Button& AddCloseButton(engine::SceneObject& box, std::string name);

}  // namespace ui_kit
