/*
 * Puts the widgets together from a few basic steps: a rectangle is stretched or placed, an image
 * gives it a face and decides whether it takes presses, and a text or control goes on top. The
 * functions that take a parent and a name create the child first and then dress it in the same
 * way. Labels let presses through, so the face beneath them receives the press. Objects are
 * returned by reference and stay in the scene's tree.
 */
#include "app/scenes/UiKit.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/i18n/TMPTextSetter.h"

namespace ui_kit {
namespace {

using engine::Color;
using engine::SceneObject;

constexpr float kFieldInset = 22;
constexpr float kFieldHintSize = 32;
constexpr float kFieldTextSize = 34;
constexpr float kCloseSize = 64;
constexpr float kCloseMargin = 16;
// U+00D7, the multiplication sign: in every font the game ships with, and not a word to translate.
constexpr const char* kCross = "\u00D7";

// Reuses the rectangle an object already has and adds one only when it is absent, so Stretch and
// Place can be called again on the same object to move it.
engine::RectTransform& RectOf(SceneObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? *rect : object.AddComponent<engine::RectTransform>();
}

}  // namespace

SceneObject& AddCanvasRoot(engine::Scene& scene, std::string name, int sortOrder) {
    SceneObject& root = scene.CreateObject(std::move(name));
    root.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return root;
}

engine::RectTransform& Stretch(SceneObject& object, glm::vec2 min, glm::vec2 max, float inset) {
    engine::RectTransform& rect = RectOf(object);
    rect.Stretch(min, max);
    // The inset goes inward on all four sides, hence the opposite signs: 8 makes the rectangle 16
    // pixels smaller than its span in width and in height. A negative inset would spill over the
    // edges.
    rect.offsetMin = glm::vec2(inset);
    rect.offsetMax = glm::vec2(-inset);
    return rect;
}

engine::RectTransform& Place(SceneObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    engine::RectTransform& rect = RectOf(object);
    rect.Place(anchor, size, offset);
    return rect;
}

SceneObject& AddChild(SceneObject& parent, std::string name, const Spot& spot) {
    SceneObject& child = parent.CreateChild(std::move(name));
    Place(child, spot.anchor, spot.size, spot.offset);
    return child;
}

// Only arranges children; the object needs a rectangle from Stretch or Place as well.
engine::ListLayout& AddColumn(SceneObject& object, float spacing) {
    auto& column = object.AddComponent<engine::ListLayout>();
    column.vertical = true;
    column.spacing = spacing;
    column.childAlignment = engine::Alignment::UpperCenter;
    return column;
}

// Adds a new image on each call and doesn't look for an existing one, so dress an object once.
engine::Image& AddImage(SceneObject& object, Color color, bool blocksPresses) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = blocksPresses;
    return image;
}

// The text component is left without a string: the key goes to the setter beside it, which is what
// to change later to show another text. The key is copied, so the view may be temporary.
TMPTextSetter& AddLocalisedText(SceneObject& object, std::string_view keyName, float fontSize, Color color) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.raycastTarget = false;
    auto& setter = object.AddComponent<TMPTextSetter>();
    setter.keyName = std::string(keyName);
    return setter;
}

// The face has to take presses, because the label over it doesn't.
engine::Button& AddButton(SceneObject& object, Color face, std::string_view labelKey, float fontSize) {
    AddImage(object, face, true);
    auto& button = object.AddComponent<engine::Button>();
    SceneObject& label = object.CreateChild("Txt");
    Stretch(label, {0, 0}, {1, 1}, 8);
    AddLocalisedText(label, labelKey, fontSize);
    return button;
}

SceneObject& AddPanel(SceneObject& parent, std::string name, const Spot& spot, Color color,
                      bool blocksPresses) {
    SceneObject& panel = AddChild(parent, std::move(name), spot);
    AddImage(panel, color, blocksPresses);
    return panel;
}

TMPTextSetter& AddText(SceneObject& parent, std::string name, const Spot& spot, std::string_view key,
                       float fontSize, Color color) {
    return AddLocalisedText(AddChild(parent, std::move(name), spot), key, fontSize, color);
}

engine::Button& AddButton(SceneObject& parent, std::string name, const Spot& spot, Color face,
                          std::string_view labelKey, float fontSize, std::function<void()> onClick) {
    engine::Button& button = AddButton(AddChild(parent, std::move(name), spot), face, labelKey, fontSize);
    // An empty function is not subscribed, since calling one would throw on the first press.
    if (onClick) button.onClick.Subscribe(std::move(onClick));
    return button;
}

engine::InputField& AddInputField(SceneObject& parent, std::string name, const Spot& spot,
                                  std::string_view hintKey, engine::InputContentType type) {
    SceneObject& object = AddPanel(parent, std::move(name), spot, scene_palette::kField, true);
    auto& field = object.AddComponent<engine::InputField>();
    field.SetContentType(type);

    // Hint and typed text share one inset, so the typing begins where the hint stood.
    SceneObject& hint = object.CreateChild("Placeholder");
    Stretch(hint, {0, 0}, {1, 1}, kFieldInset);
    AddLocalisedText(hint, hintKey, kFieldHintSize, scene_palette::kMuted);
    field.placeholder = hint.GetComponent<engine::Text>();

    SceneObject& text = object.CreateChild("Text");
    Stretch(text, {0, 0}, {1, 1}, kFieldInset);
    // A plain text with no language key, as its content comes from the player; without wrapping it
    // stays on one line.
    auto& typed = text.AddComponent<engine::Text>();
    typed.fontSize = kFieldTextSize;
    typed.color = Color::White();
    typed.raycastTarget = false;
    typed.wrap = false;
    field.textComponent = &typed;
    return field;
}

engine::Slider& AddSlider(SceneObject& parent, std::string name, const Spot& spot) {
    SceneObject& track = parent.CreateChild(std::move(name));
    Place(track, spot.anchor, spot.size, spot.offset);
    // The track alone takes presses; fill and handle let them through, so a press on the handle
    // still lands on the slider's own object.
    AddImage(track, scene_palette::kField, true);
    auto& slider = track.AddComponent<engine::Slider>();
    SceneObject& fill = track.CreateChild("Fill");
    slider.fillRect = &Stretch(fill);
    AddImage(fill, scene_palette::kAccent);
    SceneObject& handle = track.CreateChild("Handle");
    // The handle starts at the left end and is 56 high whatever the track's height: a track 40
    // high gets a handle 40 wide that stands out 8 above and below. It is created after the fill
    // so that it lies over it.
    slider.handleRect = &Place(handle, {0, 0.5f}, {spot.size.y, 56});
    AddImage(handle, scene_palette::kPanel);
    return slider;
}

SceneObject& AddBackdrop(SceneObject& parent, std::string name, Color color) {
    SceneObject& backdrop = parent.CreateChild(std::move(name));
    // Moved to the front of the sibling list, so it stays behind even children that were added
    // earlier. Of two backdrops, the one added last is the rearmost.
    backdrop.SetAsFirstSibling();
    Stretch(backdrop);
    AddImage(backdrop, color);
    return backdrop;
}

Modal AddModal(SceneObject& parent, std::string name, const Spot& box, Color boxColor, Color dim) {
    SceneObject& panel = parent.CreateChild(std::move(name));
    Stretch(panel);
    // The dim layer takes the presses beside the box and the box takes those on it, so neither
    // reaches the screen behind.
    AddImage(panel, dim, true);
    SceneObject& boxObject = AddPanel(panel, "Box", box, boxColor, true);
    return Modal{panel, boxObject};
}

engine::Button& AddCloseButton(SceneObject& box, std::string name) {
    // Offset of the square's centre from the corner: 64 / 2 + 16 = 48, which leaves a margin of 16
    // to the top and right edges.
    const float inset = kCloseSize / 2 + kCloseMargin;
    SceneObject& object = AddPanel(box, std::move(name), {{1, 1}, {kCloseSize, kCloseSize}, {-inset, -inset}},
                                   scene_palette::kInk, true);
    // No listener is attached; the caller subscribes what closing means for its box.
    auto& button = object.AddComponent<engine::Button>();
    SceneObject& cross = object.CreateChild("Txt");
    Stretch(cross);
    auto& glyph = cross.AddComponent<engine::Text>();
    glyph.text = kCross;
    glyph.fontSize = 52;
    glyph.color = Color::White();
    glyph.raycastTarget = false;
    glyph.wrap = false;
    return button;
}

}  // namespace ui_kit
