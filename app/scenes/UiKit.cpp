#include "app/scenes/UiKit.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/TMPTextSetter.h"

namespace ui_kit {

engine::SceneObject& AddCanvasRoot(engine::Scene& scene, std::string name, int sortOrder) {
    engine::SceneObject& root = scene.CreateObject(std::move(name));
    root.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return root;
}

engine::RectTransform& Stretch(engine::SceneObject& object, glm::vec2 min, glm::vec2 max, float inset) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<engine::RectTransform>();
    rect->Stretch(min, max);
    rect->offsetMin = glm::vec2(inset);
    rect->offsetMax = glm::vec2(-inset);
    return *rect;
}

engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 size,
                             glm::vec2 offset) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<engine::RectTransform>();
    rect->Place(anchor, size, offset);
    return *rect;
}

engine::Image& AddImage(engine::SceneObject& object, engine::Color color, bool blocksPresses) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = blocksPresses;
    return image;
}

TMPTextSetter& AddLocalisedText(engine::SceneObject& object, std::string_view keyName, float fontSize,
                                engine::Color color) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.raycastTarget = false;
    auto& setter = object.AddComponent<TMPTextSetter>();
    setter.keyName = std::string(keyName);
    return setter;
}

engine::Button& AddButton(engine::SceneObject& object, engine::Color face, std::string_view labelKey,
                          float fontSize) {
    AddImage(object, face, true);
    auto& button = object.AddComponent<engine::Button>();
    engine::SceneObject& label = object.CreateChild("Txt");
    Stretch(label, {0, 0}, {1, 1}, 8);
    AddLocalisedText(label, labelKey, fontSize);
    return button;
}

}  // namespace ui_kit
