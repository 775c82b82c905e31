/*
 * Fills a tabbed, paged list of items the player does not own and takes one of them through a
 * confirmation to a purchase request. Choosing a tab sets the tab sprites, and those sprites are
 * themselves the record of the choice: the item list, the data put into a display and the item
 * type sent are all derived from them. Control runs from opening the shop through tab, page and
 * item to ConfirmBuy_Clk, with coins and bought items read from User. A completed purchase sets
 * the whole panel up again instead of patching the list.
 */
#include "game/profile/MRS_Shop.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/FillBarCtrl.h"
#include "game/profile/ListMenu.h"
#include "game/profile/ProfileIconsFramesListMenu.h"
#include "game/profile/ShopItemBtnCtrl.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/PageNumberCtrl.h"
#include "game/state/User.h"

namespace {

constexpr std::string_view kColorsTab = "LLMaterials_Btn";
constexpr std::string_view kIconsTab = "PIcons_Btn";
constexpr std::string_view kFramesTab = "PFrames_Btn";
constexpr std::string_view kItemsTab = "Items_Btn";

bool Contains(const std::vector<std::uint16_t>& list, std::uint16_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The values of a range that are neither free nor bought.
std::vector<std::uint16_t> OnSale(std::uint16_t first, std::uint16_t last,
                                  const std::vector<std::uint16_t>& free,
                                  const std::vector<std::uint16_t>& bought) {
    std::vector<std::uint16_t> values;
    // The counter is wider than the values, so the loop would end even for a range whose last
    // value is 65535. With the range 2 to 16, 2 to 5 free and 7 bought, the result is 6 followed
    // by 8 to 16.
    for (std::uint32_t value = first; value <= last; ++value) {
        const auto v = static_cast<std::uint16_t>(value);
        if (!Contains(free, v) && !Contains(bought, v)) values.push_back(v);
    }
    return values;
}

}  // namespace

void MRS_Shop::OnCreate() {
    engine::Registry::Instance().Register(*this);
    PrepareReferences();
    LobbyPanel::OnCreate();
}

// Undoes OnCreate in reverse, leaving the registry last.
void MRS_Shop::OnDestroyed() {
    LobbyPanel::OnDestroyed();
    engine::Registry::Instance().Unregister(*this);
}

// Looks up just the references that are still null, so ones set from outside are kept. Opening the
// shop and confirming a purchase call it again, which picks up a service that was not there at
// creation.
void MRS_Shop::PrepareReferences() {
    if (audioMng == nullptr) audioMng = lobby::FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
    if (listMenu == nullptr) listMenu = GetEngine().FindComponentOfType<ListMenu>(true);
    if (profileIconFrameMenuList == nullptr)
        profileIconFrameMenuList = GetEngine().FindComponentOfType<ProfileIconsFramesListMenu>(true);
    if (messageMngRooms == nullptr) messageMngRooms = lobby::FindRegistered<MessageMngRooms>();
}

void MRS_Shop::Play(std::string_view sound) {
    if (audioMng != nullptr) audioMng->Play(sound);
}

void MRS_Shop::Toast(std::string_view key, bool isError) {
    if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, key, "", isError);
}

void MRS_Shop::ShopBtn_Clk() {
    Play("Click");
    InitializeShopPnls();
}

void MRS_Shop::InitializeShopPnls() {
    PrepareReferences();
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(true, true, 0.9f, "empty");
    // This comes before mainShop_Pnl is activated below; in the reverse order a hide done by the
    // lobby could close the shop that was just opened.
    if (MainRoomSceneMng* lobbyMng = Lobby()) lobbyMng->DisableAllPnls_ShowMainPnl(false);
    if (coinsBarCtrl != nullptr) coinsBarCtrl->SetUserCoinBar();
    // Opening starts at the first page of the colours, even when the reopening follows a purchase
    // on another tab.
    UpdateMainHeaderSelection(kColorsTab);
    if (popupBuyFinal_Pnl != nullptr) popupBuyFinal_Pnl->SetActive(false);
    if (mainShop_Pnl != nullptr) mainShop_Pnl->SetActive(true);
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

void MRS_Shop::MainHeaderBtn_Clk(std::string_view clickedName) {
    Play("Click");
    UpdateMainHeaderSelection(clickedName);
}

// The order matters: UpdateCurrentSelectionList finds the tab through the sprites set in the loop,
// and the pager and ChangePage need the new list. A name that matches no tab leaves them all
// unselected, which ends in an empty list and hidden displays.
void MRS_Shop::UpdateMainHeaderSelection(std::string_view nameToSelect) {
    for (engine::Image* tab : mainHeaderBtns) {
        if (tab == nullptr) continue;
        tab->sprite = tab->Object().name == nameToSelect ? btnSelected_img : btnUnselected_img;
    }
    UpdateCurrentSelectionList();
    if (pageNumberCtrl != nullptr) {
        pageNumberCtrl->InitiatePageNumPnl(static_cast<std::uint16_t>(selectionList.size()), kItemsPerPage,
                                           [this](std::uint16_t page) { ChangePage(page); });
    }
    // Called directly as well as through the pager's callback, so the displays are filled even
    // when there is no pager.
    ChangePage(1);
}

// The first tab carrying btnSelected_img counts as selected, so the two button sprites must
// differ. "Error" equals none of the tab names, and ItemsOnSale answers it with an empty list.
std::string MRS_Shop::GetMainHeaderSelectionName() const {
    for (engine::Image* tab : mainHeaderBtns) {
        if (tab != nullptr && tab->sprite == btnSelected_img) return tab->Object().name;
    }
    return "Error";
}

// Each branch pairs a value range with its own free list and the bought list in User. The literal
// lists serve as the free ones while the menu component has not been found. A name without a
// branch, kItemsTab included, gives an empty list.
std::vector<std::uint16_t> MRS_Shop::ItemsOnSale(std::string_view tabName) const {
    if (tabName == kColorsTab) {
        const std::vector<std::uint16_t> free =
            listMenu != nullptr ? listMenu->GetColorsListFree() : std::vector<std::uint16_t>{2, 3, 4, 5};
        return OnSale(kFirstColor, kLastColor, free, User::colorsListPay);
    }
    if (tabName == kIconsTab) {
        std::vector<std::uint16_t> free{0, 1};
        if (profileIconFrameMenuList != nullptr)
            free = profileIconFrameMenuList->iconsManager.GetUpdatedFreeList();
        return OnSale(kFirstIcon, kLastIcon, free, User::iconsValueListPayed);
    }
    if (tabName == kFramesTab) {
        std::vector<std::uint16_t> free{0};
        if (profileIconFrameMenuList != nullptr)
            free = profileIconFrameMenuList->framesManager.GetUpdatedFreeList();
        return OnSale(kFirstFrame, kLastFrame, free, User::framesValueListPayed);
    }
    return {};
}

void MRS_Shop::UpdateCurrentSelectionList() {
    selectionList = ItemsOnSale(GetMainHeaderSelectionName());
}

void MRS_Shop::ChangePage(std::uint16_t pageNum) {
    // Pages count from 1, and 0 is treated as page 1. The step is the number of displays, which
    // has to equal the kItemsPerPage given to the pager. With four displays and ten items, page 3
    // starts at position 8, so positions 8 and 9 are shown and the last two displays are hidden.
    const std::size_t first = shopContainers_GO.size() * (pageNum > 0 ? pageNum - 1u : 0u);
    for (std::size_t i = 0; i < shopContainers_GO.size(); ++i) {
        ShopItemBtnCtrl* display = shopContainers_GO[i];
        if (display == nullptr) continue;
        const std::size_t position = first + i;
        if (position < selectionList.size()) {
            SetShopItemData(*display, selectionList[position], static_cast<int>(i + 1));
            display->Object().SetActive(true);
        } else {
            display->Object().SetActive(false);
        }
    }
}

// The number matters for colours alone, where it names the swatch to draw. Four page displays use
// 1 to 4 and the confirmation uses 9, so opening the confirmation does not repaint a swatch of the
// page. When no branch applies, the display keeps its former data.
void MRS_Shop::SetShopItemData(ShopItemBtnCtrl& itemObj, std::uint16_t itemValue, int shopItemNumber_1to9) {
    const std::string tab = GetMainHeaderSelectionName();
    if (tab == kColorsTab && listMenu != nullptr) {
        const MaterialData data = listMenu->GetMaterialData(itemValue);
        itemObj.SetDataMaterial(listMenu->GetNameBasedOnLanguage(data), data.price, shopItemNumber_1to9,
                                itemValue);
    } else if (tab == kIconsTab && profileIconFrameMenuList != nullptr) {
        const ProfileIconFrameData data = profileIconFrameMenuList->GetIconData(itemValue);
        itemObj.SetDataSprite(profileIconFrameMenuList->GetNameBasedOnLanguage(data), data.price,
                              profileIconFrameMenuList->GetIconSprite(itemValue), itemValue);
    } else if (tab == kFramesTab && profileIconFrameMenuList != nullptr) {
        const ProfileIconFrameData data = profileIconFrameMenuList->GetFrameData(itemValue);
        itemObj.SetDataSprite(profileIconFrameMenuList->GetNameBasedOnLanguage(data), data.price,
                              profileIconFrameMenuList->GetFrameSprite(itemValue), itemValue);
    }
}

void MRS_Shop::ItemContainerBtn_Clk(const ShopItemBtnCtrl& clicked) {
    ItemContainerBtn_Clk(clicked.itemValue);
}

// The same number can be a colour, an icon or a frame, so the value is read under the tab selected
// at this moment.
void MRS_Shop::ItemContainerBtn_Clk(std::uint16_t itemValue) {
    if (shopBtnFinal != nullptr) SetShopItemData(*shopBtnFinal, itemValue, kConfirmationSwatch);
    if (popupBuyFinal_Pnl != nullptr) popupBuyFinal_Pnl->SetActive(true);
}

// The result 0 covers the colours tab and also every name not listed here, "Error" among them.
std::uint8_t MRS_Shop::ItemTypeOfTab(std::string_view tabName) {
    if (tabName == kIconsTab) return 1;
    if (tabName == kFramesTab) return 2;
    if (tabName == kItemsTab) return 3;
    return 0;
}

// Price and value come from the confirmation display, so an item click must have filled it first.
void MRS_Shop::ConfirmBuy_Clk() {
    if (shopBtnFinal == nullptr) return;
    if (User::isGuest) {
        Toast("Item_guest", false);
        return;
    }
    // Holding exactly the price is enough: 50 coins pass for an item priced 50.
    if (User::coins < shopBtnFinal->itemPrice) {
        Toast("No_Coins", false);
        return;
    }
    // The value alone does not tell what is being bought, so the type goes with it. It is taken
    // from the selected tab, which must still be the one the item was opened from.
    const std::uint8_t itemType = ItemTypeOfTab(GetMainHeaderSelectionName());
    engine::Log::Info(
        engine::Format("MRS_Shop: ConfirmBuy_Clk: itemTypeIndex = ({0}),  itemValueIndx = ({1})",
                       static_cast<unsigned>(itemType), shopBtnFinal->itemValue));
    PrepareReferences();
    if (messageMngRooms != nullptr) messageMngRooms->s_ShopPurchase(itemType, shopBtnFinal->itemValue);
}

void MRS_Shop::BackFromPopupPnl() {
    if (popupBuyFinal_Pnl != nullptr) popupBuyFinal_Pnl->SetActive(false);
}

void MRS_Shop::BackToMain_Clk() {
    if (MainRoomSceneMng* lobbyMng = Lobby()) lobbyMng->DisableAllPnls_ShowMainPnl(true);
}

// User must already hold the bought item when this runs, because the lists are rebuilt from it;
// otherwise the item would be offered again.
void MRS_Shop::MsgShopPurchaseCompleted() {
    InitializeShopPnls();
    Toast("Purchase_Successed", false);
}

void MRS_Shop::DisableAllPnls() {
    if (mainShop_Pnl != nullptr) mainShop_Pnl->SetActive(false);
}

// Stands for a press on the first display and uses the value that display holds, so a page has to
// be drawn beforehand.
void MRS_Shop::TutorialHelper_1stItemContainerBtn_Clk() {
    if (!shopContainers_GO.empty() && shopContainers_GO[0] != nullptr)
        ItemContainerBtn_Clk(*shopContainers_GO[0]);
}
