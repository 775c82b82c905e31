/*
 * Builds the instructions screen and hands its parts to the controller. The panels lie on top of
 * each other in one holder, start hidden, and are sorted into the controller's lists by the start
 * of their entry's name. Children created later are drawn over earlier ones, which fixes the order
 * of backdrop, panels and lists. The controller's object stays inactive until its panels and both
 * lists are set.
 */
#include "app/scenes/instruction/InstructionScene.h"

#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LangKey.h"
#include "game/tutorial/CtrlInstruction.h"
#include "game/tutorial/InstructionPicture.h"
#include "game/tutorial/InstructionPictureList.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;
using namespace scene_palette;

// The reference screen is the one the instruction pictures use, so the pixel numbers below hold
// for pictures and layout alike.
constexpr float kHeight = instruction_pictures::kScreen.y;
constexpr float kWidth = instruction_pictures::kScreen.x;

// A fraction rectangle from pixels of the reference screen (x from the left, y from the bottom).
Area Pixels(float x0, float y0, float x1, float y1) {
    return {{x0 / kWidth, y0 / kHeight}, {x1 / kWidth, y1 / kHeight}};
}

// Builds the closed row: a face, a caption and an arrow. The caller stores the address of the
// returned component.
engine::Dropdown& AddDropdown(SceneObject& canvas, std::string name, Area area) {
    SceneObject& object = lobby_ui::Child(canvas, std::move(name), lobby_ui::Mirror(area));
    lobby_ui::RoundFace(object, kField);
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.itemColor = kInkLight;
    dropdown.chosenItemColor = kAccent;
    dropdown.itemTextColor = Color::White();
    // The caption leaves room for the arrow at the end of the row.
    const bool arabic = lobby_ui::Arabic();
    // Caption and arrow are mirrored separately but with the same function, so they keep to
    // opposite ends of the row and meet at 0.84 without overlapping.
    SceneObject& caption =
        lobby_ui::Child(object, "Label", lobby_ui::Mirror({{0.06f, 0.05f}, {0.84f, 0.95f}}));
    auto& text = caption.AddComponent<engine::Text>();
    text.fontSize = 30;
    // With wrapping off, a long caption shrinks from 30 towards 18 instead of breaking onto a
    // second line.
    text.autoSize = true;
    text.fontSizeMin = 18;
    text.fontSizeMax = 30;
    text.wrap = false;
    text.color = Color::White();
    // The caption takes no presses, so they reach the row beneath it; the arrow does the same.
    text.raycastTarget = false;
    text.rightToLeft = arabic;
    text.forceShaping = arabic;
    text.alignment = engine::Alignment::MiddleLeft;
    dropdown.captionText = &text;
    SceneObject& arrow = lobby_ui::Child(object, "Arrow", lobby_ui::Mirror({{0.84f, 0.05f}, {0.97f, 0.95f}}));
    auto& mark = arrow.AddComponent<engine::Text>();
    mark.text = "\u25BC";
    mark.fontSize = 24;
    mark.color = kGold;
    mark.raycastTarget = false;
    return dropdown;
}

// One instruction panel: its picture in a frame above, its text on a card below.
SceneObject& AddInstructionPanel(SceneObject& holder, const instruction_pictures::Entry& entry) {
    // Each panel fills the holder, so showing two at once would lay one over the other.
    SceneObject& panel = lobby_ui::Child(holder, std::string(entry.name), {{0, 0}, {1, 1}});
    // Hidden from the start: its picture is read when the panel is first shown.
    panel.SetActive(false);
    const glm::ivec2 size = instruction_pictures::ShownSize(entry.crop);
    // The picture box spans y 426..1026; the picture sits in its middle, framed by a thin gold line.
    const glm::vec2 centre{kWidth / 2, 726};
    // Created before the picture so that the picture covers its middle. Being 8 larger each way,
    // it leaves a border of 4 on every side.
    SceneObject& frame = panel.CreateChild("Frame");
    ui_kit::Place(frame, {centre.x / kWidth, centre.y / kHeight}, glm::vec2(size) + glm::vec2(8, 8));
    ui_kit::AddImage(frame, kGold);
    SceneObject& picture = panel.CreateChild("Picture");
    ui_kit::Place(picture, {centre.x / kWidth, centre.y / kHeight}, glm::vec2(size));
    ui_kit::AddImage(picture, kInkLight);
    // The entry's name serves both as the panel's name and as the key of its picture.
    picture.AddComponent<InstructionPicture>().pictureName = std::string(entry.name);

    // The card ends at 410, 16 below the picture box that starts at 426.
    SceneObject& card = lobby_ui::Child(panel, "TextCard", Pixels(28, 28, 692, 410));
    lobby_ui::RoundFace(card, kInkLight, false);
    SceneObject& text = lobby_ui::Child(card, "Text", {{0.04f, 0.06f}, {0.96f, 0.94f}});
    ui_kit::AddLocalisedText(text, entry.textKey, 27, Color::White());
    // Relies on AddLocalisedText putting the Text on this same object; the pointer is used
    // unchecked.
    auto* shown = text.GetComponent<engine::Text>();
    shown->alignment = engine::Alignment::UpperLeft;
    shown->wrap = true;
    return panel;
}

}  // namespace

void BuildInstructionScene(engine::Scene& scene) {
    engine::SceneObject& logic = scene.CreateObject("InstructionCtrl");
    // Switched on again at the end, when the panels and lists it works with are in place.
    logic.SetActive(false);
    auto& ctrl = logic.AddComponent<CtrlInstruction>();

    SceneObject& canvas = ui_kit::AddCanvasRoot(scene, "Canvas");
    ui_kit::AddBackdrop(canvas, "Background", kInk);
    SceneObject& band = lobby_ui::Child(canvas, "TopBand", {{0, 0.9f}, {1, 1}});
    ui_kit::AddImage(band, kInkLight);
    // The handler holds a reference to the controller, so the controller must live as long as the
    // button.
    lobby_ui::IconButton(canvas, "btnBack", {{0.038f, 0.916f}, {0.163f, 0.983f}}, kField, "Icon_Back", {}, 18,
                         [&ctrl] { ctrl.OnBackClicked(); });
    lobby_ui::Label(canvas, "Title", {{0.2f, 0.915f}, {0.8f, 0.985f}}, LangKey("Instruction"), 44, kGold);

    SceneObject& panels = lobby_ui::Child(canvas, "Panels", {{0, 0}, {1, 1}});
    for (const instruction_pictures::Entry& entry : instruction_pictures::Entries()) {
        SceneObject& panel = AddInstructionPanel(panels, entry);
        // The name's prefix chooses the list, and the order of the entries becomes the order
        // within it. An entry with neither prefix becomes the icons panel, and a second such entry
        // would replace the first.
        if (entry.name.starts_with("MainMenu_")) {
            ctrl.pnlsMainMenu.push_back(&panel);
        } else if (entry.name.starts_with("Game_")) {
            ctrl.pnlsGame.push_back(&panel);
        } else {
            ctrl.pnlIcons = &panel;
        }
    }

    // The lists last: an open list lies over the panels.
    ctrl.dd_Main = &AddDropdown(canvas, "dd_Main", Pixels(36, 1048, 352, 1128));
    ctrl.dd_Second = &AddDropdown(canvas, "dd_Second", Pixels(368, 1048, 684, 1128));
    logic.SetActive(true);
}
