#pragma once
// The lobby's shop: per tab (colours, icons, frames, other items) the priced items the player does
// not own yet, four to a page; an item opens a confirmation, and buying sends the purchase to the
// server, which decides. A successful purchase reopens the shop with the lists and coins refreshed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/SpriteHandle.h"
#include "game/lobby/LobbyPanel.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class AudioMng;
class FillBarCtrl;
class ListMenu;
class MessageMngRooms;
class NotificationMng;
class PageNumberCtrl;
class ProfileIconsFramesListMenu;
class ShopItemBtnCtrl;

class MRS_Shop : public LobbyPanel {
public:
    static constexpr std::uint16_t kItemsPerPage = 4;
    // The confirmation's swatch of the colour preview renderer.
    static constexpr int kConfirmationSwatch = 9;
    // The catalogue's values on sale, before the free and the owned ones are skipped.
    static constexpr std::uint16_t kFirstColor = 2, kLastColor = 16;
    static constexpr std::uint16_t kFirstIcon = 0, kLastIcon = 10;
    static constexpr std::uint16_t kFirstFrame = 0, kLastFrame = 4;

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    ListMenu* listMenu = nullptr;
    ProfileIconsFramesListMenu* profileIconFrameMenuList = nullptr;
    MessageMngRooms* messageMngRooms = nullptr;
    engine::SceneObject* mainShop_Pnl = nullptr;
    FillBarCtrl* coinsBarCtrl = nullptr;
    std::vector<engine::Image*> mainHeaderBtns;
    engine::SpriteHandle btnSelected_img;
    engine::SpriteHandle btnUnselected_img;
    PageNumberCtrl* pageNumberCtrl = nullptr;
    std::vector<ShopItemBtnCtrl*> shopContainers_GO;
    engine::SceneObject* popupBuyFinal_Pnl = nullptr;
    ShopItemBtnCtrl* shopBtnFinal = nullptr;
    std::vector<std::uint16_t> selectionList;

    void ShopBtn_Clk();
    void InitializeShopPnls();
    // `clickedName`: the object name of the tab pressed.
    void MainHeaderBtn_Clk(std::string_view clickedName);
    void UpdateMainHeaderSelection(std::string_view nameToSelect);
    std::string GetMainHeaderSelectionName() const;
    void UpdateCurrentSelectionList();
    void ChangePage(std::uint16_t pageNum);
    void SetShopItemData(ShopItemBtnCtrl& itemObj, std::uint16_t itemValue, int shopItemNumber_1to9);
    void ItemContainerBtn_Clk(const ShopItemBtnCtrl& clicked);
    void ItemContainerBtn_Clk(std::uint16_t itemValue);
    void ConfirmBuy_Clk();
    void BackFromPopupPnl();
    void BackToMain_Clk();
    void MsgShopPurchaseCompleted();
    void DisableAllPnls() override;
    void TutorialHelper_1stItemContainerBtn_Clk();

    // The item kind sent for a tab (Tags.ShopItemType).
    static std::uint8_t ItemTypeOfTab(std::string_view tabName);
    // The items of a tab on sale to the signed-in player, in ascending order.
    std::vector<std::uint16_t> ItemsOnSale(std::string_view tabName) const;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void PrepareReferences();
    void Play(std::string_view sound);
    void Toast(std::string_view key, bool isError);
};
