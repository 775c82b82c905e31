/*
 * Builds each widget by creating an object, placing it in its parent and adding the engine's
 * components. The root is created in the persistent objects and carries the canvas; panels, texts
 * and buttons are children of the object passed in, so a root has to exist first. The root and the
 * buttons have images that take presses, while panels and texts let presses through.
 */
#include "platform/sdl/OverlayUi.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdlplatform::overlay_ui {

namespace {

engine::RectTransform& Span(engine::SceneObject& object, glm::vec2 min, glm::vec2 max) {
    engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    // An object that already has a RectTransform keeps it, so a second one is not added.
    if (rect == nullptr) rect = &object.AddComponent<engine::RectTransform>();
    rect->Stretch(min, max);
    return *rect;
}

}  // namespace

engine::SceneObject& AddRoot(engine::Engine& engine, std::string name, engine::Color backdrop) {
    engine::SceneObject& root = engine.PersistentObjects().CreateObject(std::move(name));
    root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    auto& image = root.AddComponent<engine::Image>();
    image.color = backdrop;
    image.raycastTarget = true;
    return root;
}

engine::SceneObject& AddPanel(engine::SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max,
                              engine::Color color) {
    engine::SceneObject& panel = parent.CreateChild(std::move(name));
    Span(panel, min, max);
    auto& image = panel.AddComponent<engine::Image>();
    image.color = color;
    // A panel is only colour; as a raycast target it could catch presses meant for something it
    // covers.
    image.raycastTarget = false;
    return panel;
}

engine::Text& AddText(engine::SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max,
                      std::string text, float fontSize, engine::Color color) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Span(object, min, max);
    auto& shown = object.AddComponent<engine::Text>();
    shown.text = std::move(text);
    shown.fontSize = fontSize;
    shown.color = color;
    shown.raycastTarget = false;
    return shown;
}

engine::Button& AddButton(engine::SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max,
                          engine::Color face, std::string label, float fontSize,
                          std::function<void()> onClick) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    Span(object, min, max);
    auto& image = object.AddComponent<engine::Image>();
    image.color = face;
    image.raycastTarget = true;
    auto& button = object.AddComponent<engine::Button>();
    // An empty function is not subscribed, because calling an empty std::function throws.
    if (onClick) button.onClick.Subscribe(std::move(onClick));
    // The label spans the whole face and is no raycast target, so a press on its letters goes to
    // the button's image.
    AddText(object, "Txt", {0, 0}, {1, 1}, std::move(label), fontSize);
    return button;
}

}  // namespace sdlplatform::overlay_ui
