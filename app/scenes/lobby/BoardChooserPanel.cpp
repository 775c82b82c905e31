// The board chooser: the dimension tabs at the top, the shape buttons in a grid, the size buttons
// in a row and the save (or search) button at the bottom.
#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListLayout.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/BoardShapeIconCtrl.h"
#include "game/lobby/LobbyPictures.h"
#include "game/lobby/MRS_BoardShapeSizeCtrl.h"
#include "game/match/LandsShapesCtrl.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;
using lobby_ui::Mirror;
using namespace scene_palette;

// The numbers of buttons are fixed here; each one is added to the chooser's lists in order, so its
// object name equals its index.
constexpr int kShapeButtons = 7;
constexpr int kSizeButtons = 4;

// Reads the unselected sprite from the chooser, which must be set before this runs.
void BuildTabs(SceneObject& panel, MRS_BoardShapeSizeCtrl& chooser) {
    const struct {
        const char* name;
        const char* key;
        Area area;
    } tabs[] = {{"All_Btn", LangKey("All_Boards").data(), Mirror({{0.07f, 0.853f}, {0.35f, 0.917f}})},
                {"2D_Btn", LangKey("2_Dimentions").data(), Mirror({{0.36f, 0.853f}, {0.64f, 0.917f}})},
                {"3D_Btn", LangKey("3_Dimentions").data(), Mirror({{0.65f, 0.853f}, {0.93f, 0.917f}})}};
    // The tabs are each 0.28 wide with gaps of 0.01. Mirroring may move them on screen, but the
    // chooser's image list keeps the order All, 2D, 3D.
    for (const auto& tab : tabs) {
        SceneObject& object = lobby_ui::Child(panel, tab.name, tab.area);
        engine::Image& face = ui_kit::AddImage(object, Color::White(), true);
        face.sprite = chooser.mainBtn_Unselecetd;
        // The three tabs share one handler that receives no argument, so nothing passed here tells
        // which tab was pressed.
        object.AddComponent<engine::Button>().onClick.Subscribe([&chooser] { chooser.MainHeaderBtn_Clk(); });
        lobby_ui::Label(object, "Txt", {{0.05f, 0.05f}, {0.95f, 0.95f}}, tab.key, 30, Color::White());
        chooser.mainBtnUIList_img.push_back(&face);
    }
}

// Seven buttons in three columns make rows of 3, 3 and 1. Without padding the grid takes 3 * 190 +
// 2 * 17 = 604 across and 3 * 176 + 2 * 14 = 556 down, so an eighth or ninth button still fits the
// last row and a tenth needs a new one.
void BuildShapes(SceneObject& panel, MRS_BoardShapeSizeCtrl& chooser) {
    SceneObject& grid = lobby_ui::Child(panel, "BoardShapes", {{0.07f, 0.35f}, {0.93f, 0.845f}});
    lobby_ui::Label(grid, "Label", {{0.0f, 0.93f}, {1.0f, 1.0f}}, LangKey("Board_Shape"), 26, kMuted);
    SceneObject& cells = lobby_ui::Child(grid, "Grid", {{0.0f, 0.0f}, {1.0f, 0.92f}});
    auto& layout = cells.AddComponent<engine::GridLayout>();
    layout.cellSize = {190, 176};
    layout.spacing = {17, 14};
    layout.padding = {6, 6, 4, 4};
    layout.columnCount = 3;
    // In Arabic the grid fills from the right, so the first shape stands where reading begins.
    layout.startCorner = lobby_ui::Arabic() ? engine::GridCorner::UpperRight : engine::GridCorner::UpperLeft;
    for (int i = 0; i < kShapeButtons; ++i) {
        SceneObject& button = cells.CreateChild(std::to_string(i));
        // The same size as the layout's cell; change the two together.
        ui_kit::Place(button, {0, 1}, {190, 176});
        // Collects pointers to the parts of one button, so the chooser can restyle them without
        // searching the object tree.
        MRS_BoardShapeSizeCtrl::ShapeButton entry;
        entry.button = &button;
        entry.face = &lobby_ui::RoundFace(button, chooser.clrNotSelected);
        button.AddComponent<engine::Button>().onClick.Subscribe([&chooser] { chooser.ShapeBtn_Clk(); });
        entry.icon = &lobby_ui::ShapeIcon(button, {{0.2f, 0.3f}, {0.8f, 0.95f}});
        entry.landsShapes = &lobby_ui::LandsShapesRow(button, {{0.2f, 0.04f}, {0.8f, 0.26f}});
        // Added last so that it lies over the icon, and closed to presses so that a tap on the
        // lock still reaches the button.
        lobby_ui::Picture(button, "Lock_img", Mirror({{0.68f, 0.66f}, {0.97f, 0.97f}}), "Icon_Lock")
            .raycastTarget = false;
        chooser.boardShapeUIList.push_back(entry);
    }
}

// Four buttons of 130 with gaps of 16 take 568 across, centred in the row.
void BuildSizes(SceneObject& panel, MRS_BoardShapeSizeCtrl& chooser) {
    SceneObject& sizes = lobby_ui::Child(panel, "BoardSizes", {{0.07f, 0.158f}, {0.93f, 0.305f}});
    lobby_ui::RoundFace(sizes, kInkLight, false);
    lobby_ui::Label(sizes, "Label", {{0.0f, 0.7f}, {1.0f, 0.98f}}, LangKey("Board_Size"), 26, kMuted);
    SceneObject& row = lobby_ui::Child(sizes, "Row", {{0.02f, 0.06f}, {0.98f, 0.7f}});
    auto& layout = row.AddComponent<engine::ListLayout>();
    layout.vertical = false;
    layout.spacing = 16;
    layout.childAlignment = engine::Alignment::MiddleCenter;
    for (int i = 0; i < kSizeButtons; ++i) {
        SceneObject& button = row.CreateChild(std::to_string(i));
        ui_kit::Place(button, {0.5f, 0.5f}, {130, 104});
        MRS_BoardShapeSizeCtrl::SizeButton entry;
        entry.button = &button;
        entry.face = &ui_kit::AddImage(button, Color::White(), true);
        // The image starts with the unselected sprite, so that sprite must be loaded before the
        // row is built.
        entry.face->sprite = chooser.sizeBtn_Unselected;
        button.AddComponent<engine::Button>().onClick.Subscribe([&chooser] { chooser.SizeBtn_Clk(); });
        // The label starts on the "empty" key; the entry keeps its address so that the chooser can
        // fill in the size.
        entry.txt =
            &lobby_ui::Label(button, "Txt", {{0.05f, 0.05f}, {0.95f, 0.95f}}, "empty", 38, Color::White());
        chooser.boardSizeUIList.push_back(entry);
    }
}

}  // namespace

// Sprites and colours are set on the chooser first, because the builders below copy them into the
// new buttons. The click handlers hold a reference to the chooser, so it must outlive the panel.
void BuildBoardChooserPanel(SceneObject& canvas, LobbyComponents& lobby) {
    MRS_BoardShapeSizeCtrl& chooser = lobby.chooser;
    chooser.mainBtn_Selected = LobbyPictures::Get("Tab_Selected");
    chooser.mainBtn_Unselecetd = LobbyPictures::Get("Tab_Unselected");
    chooser.sizeBtn_Selected = LobbyPictures::Get("Size_Selected");
    chooser.sizeBtn_Unselected = LobbyPictures::Get("Size_Unselected");
    chooser.clrSelected = Color::FromBytes(31, 219, 239, 255);
    chooser.clrNotSelected = Color::FromBytes(246, 241, 230, 255);

    SceneObject& panel = lobby_ui::Panel(canvas, "boardShapeSize_Pnl", kInk);
    chooser.boardShapeSize_Pnl = &panel;
    // Smaller than the other panels' back buttons: the tabs start right below it.
    lobby_ui::IconButton(panel, "btnBack", {{0.038f, 0.923f}, {0.128f, 0.972f}}, kInkLight, "Icon_Back", {},
                         20, [&chooser] { chooser.Back_Clk(); });
    lobby_ui::Label(panel, "Title", {{0.2f, 0.925f}, {0.8f, 0.985f}}, LangKey("Choose_Board"), 40, kGold);
    BuildTabs(panel, chooser);
    BuildShapes(panel, chooser);
    BuildSizes(panel, chooser);
    // Saving and searching share this one button, and the chooser keeps its label so that the
    // wording can change.
    lobby_ui::TextButton(panel, "btnSaveSearch", {{0.2f, 0.068f}, {0.81f, 0.14f}}, kAccent, LangKey("Save"),
                         38, [&chooser] { chooser.SaveSearchBtn_Clk(); });
    // Depends on TextButton naming its label "Txt". The result is used unchecked, so renaming
    // either part of the path breaks this line.
    chooser.saveSearchBtn_txt = panel.Find("btnSaveSearch/Txt")->GetComponent<TMPTextSetter>();
    // Built hidden; the chooser holds the panel's address for showing it later.
    panel.SetActive(false);
}
