// The gifts grid over the lobby: a title, a scrolling grid of gift entries and the receive button.
#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/i18n/LangKey.h"
#include "game/lobby/GiftCtrl.h"
#include "game/lobby/GiftUI.h"
#include "game/lobby/MainRoomSceneMng.h"

namespace {

using engine::Color;
using engine::SceneObject;
using namespace scene_palette;

// Makes one gift tile: the icon in the upper part, the sender line under it and the quantity at
// the bottom. The icon image has no picture yet; its pointer and the two text setters are stored
// in the GiftUI for later filling.
GiftUI& BuildEntry(SceneObject& holder) {
    SceneObject& entry = holder.CreateChild("Gift");
    ui_kit::Place(entry, {0, 1}, {150, 150});
    lobby_ui::RoundFace(entry, kPanel, false);
    auto& gift = entry.AddComponent<GiftUI>();
    SceneObject& icon = lobby_ui::Child(entry, "imgIcon", {{0.22f, 0.42f}, {0.78f, 0.94f}});
    gift.imgIcon = &ui_kit::AddImage(icon, Color::White());
    gift.txtFrom = &lobby_ui::Label(entry, "txtFrom", {{0.04f, 0.2f}, {0.96f, 0.42f}}, "empty", 20, kInk);
    gift.txtQuan = &lobby_ui::Label(entry, "txtQuan", {{0.04f, 0.02f}, {0.96f, 0.22f}}, "empty", 26, kWarm);
    return gift;
}

}  // namespace

// Builds the gifts panel once and binds it to two owners: the lobby and the gift controller hold
// pointers to the same panel object.
void BuildGiftPanel(SceneObject& canvas, LobbyComponents& lobby, GiftCtrl& gifts) {
    SceneObject& panel = lobby_ui::Panel(canvas, "pnlGift", Color(0, 0, 0, 0.7f));
    lobby.lobby.pnlGift = &panel;
    gifts.giftPnl = &panel;
    SceneObject& box = lobby_ui::Child(panel, "Box", {{0.06f, 0.22f}, {0.94f, 0.8f}});
    lobby_ui::RoundFace(box, kInkLight);
    lobby_ui::Label(box, "Title", {{0.05f, 0.88f}, {0.95f, 0.98f}}, LangKey("Gifts"), 42, kGold);

    SceneObject& scrollObject = lobby_ui::Child(box, "ScrollView", {{0.04f, 0.18f}, {0.96f, 0.87f}});
    // The mask clips the tiles to the viewport, so the content has to be its child. Content placed
    // beside the viewport would be drawn over the rest of the box.
    SceneObject& viewport = lobby_ui::Child(scrollObject, "Viewport", {{0, 0}, {1, 1}});
    viewport.AddComponent<engine::RectMask>();
    SceneObject& content = viewport.CreateChild("pnlContentHolder");
    // The content spans the viewport's width but is anchored to its top edge, with no height of
    // its own. With the pivot at the top, the height that resizeToContent gives it extends
    // downwards and the first row stays at the top.
    auto& contentRect = ui_kit::Stretch(content, {0, 1}, {1, 1});
    contentRect.pivot = {0.5f, 1.0f};
    auto& grid = content.AddComponent<engine::GridLayout>();
    // Tiles fill from the side where reading starts, so the first gift is at the upper right in
    // Arabic.
    grid.startCorner = lobby_ui::Arabic() ? engine::GridCorner::UpperRight : engine::GridCorner::UpperLeft;
    grid.resizeToContent = true;
    // A strip 1.5% of the width at the trailing edge. Mirrored it covers 0 to 0.015, the left
    // edge.
    SceneObject& bar =
        lobby_ui::Child(scrollObject, "Scrollbar Vertical", lobby_ui::Mirror({{0.985f, 0.0f}, {1.0f, 1.0f}}));
    ui_kit::AddImage(bar, Color(1, 1, 1, 0.05f));
    auto& scroll = scrollObject.AddComponent<engine::ScrollView>();
    scroll.viewport = viewport.GetComponent<engine::RectTransform>();
    scroll.content = &contentRect;
    scroll.vertical = true;
    scroll.horizontal = false;

    // The controller gets the pieces it needs to fill the grid later; no entry is created while
    // the panel is built.
    gifts.ScrollView = &scrollObject;
    gifts.verticalPar = &bar;
    gifts.pnlContentHolder = &content;
    gifts.gridLayoutGroup = &grid;
    // Builds a tile in the holder it is passed and captures nothing, so it can be called at any
    // later time.
    gifts.giftEntryTemplate = [](SceneObject& holder) -> GiftUI& { return BuildEntry(holder); };

    lobby_ui::TextButton(box, "btnReceive", {{0.25f, 0.03f}, {0.75f, 0.14f}}, kWarm, LangKey("Receive_Gifts"),
                         36, [&gifts] { gifts.Clk_btnGift(); });
    panel.SetActive(false);
}
