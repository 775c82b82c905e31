// The shop: back and coins at the top, the four kind tabs, a page of four items (picture, name,
// price) in a 2 x 2 grid, the page bar, and the confirmation showing the chosen item over it.
#include <array>
#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/FillBarCtrl.h"
#include "game/profile/MRS_Shop.h"
#include "game/profile/ShopItemBtnCtrl.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;
using lobby_ui::Mirror;
using namespace scene_palette;

// An item: its picture in a light well, the name under it and the price with a coin.
ShopItemBtnCtrl& BuildItem(SceneObject& parent, std::string name, Area area, float titleSize) {
    // The grid cells and the confirmation's large item are both built here, so they share the same
    // child names and controller fields. No Button is added: the grid adds one to each of its
    // items afterwards, and the confirmation leaves its item without one.
    SceneObject& object = lobby_ui::Child(parent, std::move(name), area);
    lobby_ui::RoundFace(object, kInkLight);
    auto& item = object.AddComponent<ShopItemBtnCtrl>();
    SceneObject& well = lobby_ui::Child(object, "Well", {{0.22f, 0.4f}, {0.78f, 0.95f}});
    lobby_ui::RoundFace(well, kField, false);
    SceneObject& picture = lobby_ui::Child(well, "RawImage", {{0.06f, 0.06f}, {0.94f, 0.94f}});
    item.rawImage = &picture.AddComponent<engine::RawImage>();
    // The picture covers much of the item, so it must not catch the pointer itself; otherwise a
    // tap on it might not reach the item's button. The coin below is set the same way.
    item.rawImage->raycastTarget = false;
    item.txtTitle = &lobby_ui::Label(object, "txtTitle", {{0.04f, 0.19f}, {0.96f, 0.34f}}, "empty", titleSize,
                                     Color::White());
    SceneObject& price = lobby_ui::Child(object, "Price", {{0.3f, 0.03f}, {0.7f, 0.18f}});
    lobby_ui::RoundFace(price, Color(0, 0, 0, 0.35f), false);
    lobby_ui::Picture(price, "Coin", Mirror({{0.04f, 0.08f}, {0.3f, 0.92f}}), "Icon_Coin").raycastTarget =
        false;
    item.txtPrice = &lobby_ui::Label(price, "txtPrice", Mirror({{0.32f, 0.0f}, {0.96f, 1.0f}}), "empty",
                                     titleSize, kGold);
    return item;
}

// Box, item and buttons are all children of the popup and not of each other, so their areas are
// fractions of the same panel and can be compared directly: the item at 0.32 to 0.76 lies within
// the box at 0.08 to 0.8. The box is made first because the others belong on top of it.
void BuildConfirmation(SceneObject& panel, MRS_Shop& shop) {
    SceneObject& popup = lobby_ui::Panel(panel, "popupBuyFinal_Pnl", Color(0, 0, 0, 0.75f));
    shop.popupBuyFinal_Pnl = &popup;
    SceneObject& box = lobby_ui::Child(popup, "Box", {{0.08f, 0.08f}, {0.92f, 0.8f}});
    lobby_ui::RoundFace(box, kInk);
    shop.shopBtnFinal = &BuildItem(popup, "shopBtnFinal", {{0.11f, 0.32f}, {0.89f, 0.76f}}, 38);
    lobby_ui::TextButton(popup, "btnBuy", {{0.25f, 0.18f}, {0.75f, 0.26f}}, kWarm, LangKey("Buy"), 36,
                         [&shop] { shop.ConfirmBuy_Clk(); });
    lobby_ui::TextButton(popup, "btnCancel", {{0.32f, 0.095f}, {0.68f, 0.155f}}, kField, LangKey("Cancel"),
                         28, [&shop] { shop.BackFromPopupPnl(); });
    popup.SetActive(false);
}

}  // namespace

// Stores pointers to the new parts in shop and the address of lobby.messages with them. Handlers
// keep shop by reference, so shop and lobby must both outlive the panel.
void BuildShopPanel(SceneObject& canvas, LobbyComponents& lobby, MRS_Shop& shop) {
    SceneObject& panel = lobby_ui::Panel(canvas, "mainShop_Pnl", kInk);
    shop.mainShop_Pnl = &panel;
    shop.messageMngRooms = &lobby.messages;

    lobby_ui::PanelTop(panel, 0.9f, LangKey("Shop"), {{0.2f, 0.915f}, {0.56f, 0.98f}},
                       [&shop] { shop.BackToMain_Clk(); });
    shop.coinsBarCtrl =
        &lobby_ui::Bar(panel, "CoinBar", {{0.6f, 0.925f}, {0.96f, 0.97f}}, "Icon_Coin", kGold);

    // The name serves twice: as the tab object's name and as the text handed to MainHeaderBtn_Clk.
    // Renaming a tab therefore changes what the shop is told on a click. The key only chooses the
    // label.
    struct Tab {
        const char* name;
        const char* key;
    };
    constexpr std::array<Tab, 4> kTabs{{{"LLMaterials_Btn", "Shop_Colors"},
                                        {"PIcons_Btn", "Shop_Icons"},
                                        {"PFrames_Btn", "Shop_Frames"},
                                        {"Items_Btn", "Shop_Items"}}};
    shop.btnSelected_img = lobby_ui::TabSelectedPicture();
    shop.btnUnselected_img = lobby_ui::TabUnselectedPicture();
    SceneObject& tabs = lobby_ui::Child(panel, "MainHeader", {{0.01f, 0.77f}, {0.99f, 0.85f}});
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        // Tabs start 0.245 apart and are 0.235 wide, which leaves a gap of 0.01. The last one, i =
        // 3, runs from 0.745 to 0.98. A fifth tab would need narrower steps.
        const float x = 0.01f + 0.245f * static_cast<float>(i);
        // The handler captures this string by value, since the local ends with each turn of the
        // loop while the button lives on.
        const std::string name = kTabs[i].name;
        engine::Button& tab =
            lobby_ui::TextButton(tabs, name, Mirror({{x, 0.05f}, {x + 0.235f, 0.95f}}), kAccent,
                                 LangKey(kTabs[i].key), 28, [&shop, name] { shop.MainHeaderBtn_Clk(name); });
        // Images are appended in the order of kTabs, so a tab's place in that table is also its
        // place among the images added here.
        shop.mainHeaderBtns.push_back(tab.Object().GetComponent<engine::Image>());
    }

    // Covers the whole panel, so the cell areas below are in effect fractions of the panel.
    SceneObject& items = lobby_ui::Child(panel, "Items", {{0, 0}, {1, 1}});
    // The y fractions grow upwards, so the first two cells form the upper row and the last two the
    // lower. The array takes its length from kItemsPerPage: raising that constant calls for more
    // areas here.
    const std::array<Area, MRS_Shop::kItemsPerPage> kCells{{{{0.04f, 0.48f}, {0.49f, 0.74f}},
                                                            {{0.51f, 0.48f}, {0.96f, 0.74f}},
                                                            {{0.04f, 0.2f}, {0.49f, 0.46f}},
                                                            {{0.51f, 0.2f}, {0.96f, 0.46f}}}};
    for (std::size_t i = 0; i < kCells.size(); ++i) {
        ShopItemBtnCtrl& item = BuildItem(items, "Item" + std::to_string(i + 1), Mirror(kCells[i]), 28);
        auto& button = item.Object().AddComponent<engine::Button>();
        // Capturing item by reference outlives the loop, because it refers to the component on the
        // item's object and not to the loop's local name.
        button.onClick.Subscribe([&shop, &item] { shop.ItemContainerBtn_Clk(item); });
        shop.shopContainers_GO.push_back(&item);
    }
    shop.pageNumberCtrl = &lobby_ui::PageBar(panel, "PageNumber", {{0.13f, 0.07f}, {0.87f, 0.13f}});
    BuildConfirmation(panel, shop);
    panel.SetActive(false);
}
