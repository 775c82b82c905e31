// The shop in the lobby scene: what each tab offers, the pages, who may buy, the purchase request
// and what a successful reply does.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/protocol/Codec.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "engine/ui/GridLayout.h"
#include "game/profile/ListMenu.h"
#include "game/profile/MRS_Shop.h"
#include "game/profile/ShopItemBtnCtrl.h"
#include "game/shell/PageNumberCtrl.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

using protocol::MakeMessage;
using protocol::PurchaseResult;
using protocol::ShopPurchaseReply;
using protocol::ShopPurchaseRequest;

// Message tag by which the tests find purchase requests among the messages the client has sent.
constexpr std::uint16_t kPurchaseTag = 21;

class Shop : public LobbyFixture {
protected:
    MRS_Shop& S() { return Find<MRS_Shop>(); }

    // The values the shown displays of the current page hold.
    std::vector<std::uint16_t> PageValues() {
        std::vector<std::uint16_t> values;
        for (ShopItemBtnCtrl* item : S().shopContainers_GO) {
            // Hidden displays are skipped because the same displays serve each page and a short
            // page leaves some of them unused. The third page of eleven colours gives {14, 15,
            // 16}, not four values.
            if (item->Object().ActiveSelf()) values.push_back(item->itemValue);
        }
        return values;
    }
    std::size_t PageButtons() { return S().pageNumberCtrl->gridLayoutGroup->Object().ChildCount(); }

    // Set User::colorsListPay and User::iconsValueListPayed before calling this, because the
    // colour list has been filled by the time it returns. Guest state and coins can still be
    // changed afterwards, since they matter at the purchase.
    void OpenShop() {
        OpenReturningLobby();
        Click(std::string(kMain) + "btnShop");
    }
};

TEST_F(Shop, ANewPlayerSeesElevenColoursOnThreePagesNineIconsAndFourFrames) {
    OpenShop();
    EXPECT_TRUE(S().mainShop_Pnl->ActiveSelf());
    EXPECT_FALSE(Lobby().pnlMain->ActiveSelf());
    EXPECT_EQ(S().GetMainHeaderSelectionName(), "LLMaterials_Btn");
    // Eleven colours at four to a page need three pages, the last with three values. PageButtons()
    // counts one button for each page.
    EXPECT_EQ(S().selectionList, (std::vector<std::uint16_t>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(PageButtons(), 3u);
    EXPECT_EQ(PageValues(), (std::vector<std::uint16_t>{6, 7, 8, 9}));
    S().ChangePage(2);
    EXPECT_EQ(PageValues(), (std::vector<std::uint16_t>{10, 11, 12, 13}));
    S().ChangePage(3);
    EXPECT_EQ(PageValues(), (std::vector<std::uint16_t>{14, 15, 16}));
    // On page three the first display holds colour 14, so its price has to change with the page
    // and not stay that of colour 6 from page one.
    EXPECT_EQ(TextOf(*S().shopContainers_GO[0]->txtPrice),
              std::to_string(Find<ListMenu>().GetMaterialPrice(14)));

    Click("MainRoomScene/Canvas/mainShop_Pnl/MainHeader/PIcons_Btn");
    EXPECT_EQ(S().GetMainHeaderSelectionName(), "PIcons_Btn");
    EXPECT_EQ(S().selectionList, (std::vector<std::uint16_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(PageButtons(), 3u);
    Click("MainRoomScene/Canvas/mainShop_Pnl/MainHeader/PFrames_Btn");
    // Four frames fill exactly one page, so there is one page button and no empty second page.
    EXPECT_EQ(S().selectionList, (std::vector<std::uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(PageValues(), (std::vector<std::uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(PageButtons(), 1u);
}

TEST_F(Shop, OwnedItemsAreNotOffered) {
    // All eleven colours are owned, so the first tab is empty. Of the icons 2 to 10 only 3 and 10
    // are owned, one inside the range and one at its end, which leaves seven.
    User::colorsListPay = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    User::iconsValueListPayed = {3, 10};
    OpenShop();
    EXPECT_TRUE(S().selectionList.empty());
    EXPECT_EQ(PageValues(), std::vector<std::uint16_t>{});
    S().UpdateMainHeaderSelection("PIcons_Btn");
    EXPECT_EQ(S().selectionList, (std::vector<std::uint16_t>{2, 4, 5, 6, 7, 8, 9}));
}

TEST_F(Shop, TheItemsTabAndUnknownTabsOfferNothing) {
    OpenShop();
    // Items_Btn is a known tab with item type 3 but no goods, while Nothing_Btn is unknown and has
    // type 0. The unknown tab goes last because the header check after the loop expects its
    // "Error" name.
    for (const char* tab : {"Items_Btn", "Nothing_Btn"}) {
        SCOPED_TRACE(tab);
        S().UpdateMainHeaderSelection(tab);
        EXPECT_TRUE(S().selectionList.empty());
        EXPECT_EQ(PageValues(), std::vector<std::uint16_t>{});
    }
    EXPECT_EQ(S().GetMainHeaderSelectionName(), "Error");
    EXPECT_EQ(MRS_Shop::ItemTypeOfTab("Items_Btn"), 3);
    EXPECT_EQ(MRS_Shop::ItemTypeOfTab("Nothing_Btn"), 0);
}

TEST_F(Shop, WhoMayBuyAndWhatIsSent) {
    struct Row {
        const char* what;
        bool guest;
        std::uint32_t coins;
        const char* toast;
        bool sent;
    };
    // The guest has far more than the price, so only the guest rule can refuse that row. The other
    // two rows sit on either side of the price of 300: 299 is refused and 300 is enough.
    const Row rows[] = {
        {"guest with coins", true, 5000, "Item_guest", false},
        {"one coin short", false, 299, "No_Coins", false},
        {"exactly the price", false, 300, nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OpenShop();
        User::isGuest = row.guest;
        User::coins = row.coins;
        S().ItemContainerBtn_Clk(*S().shopContainers_GO[1]);
        ASSERT_TRUE(S().popupBuyFinal_Pnl->ActiveSelf());
        EXPECT_EQ(S().shopBtnFinal->itemValue, 7);
        // The price is set after the item click, which fills the final button, so that the 299 and
        // 300 rows do not depend on the price list.
        S().shopBtnFinal->itemPrice = 300;
        // Drops what opening the lobby sent, so the count below covers this click alone.
        sent.clear();
        Click("MainRoomScene/Canvas/mainShop_Pnl/popupBuyFinal_Pnl/btnBuy");
        if (row.toast != nullptr) {
            EXPECT_EQ(ToastKey(), row.toast);
        }
        // This has to be fatal, because LastSent() is dereferenced below when a request is
        // expected.
        ASSERT_EQ(CountSent(kPurchaseTag), row.sent ? 1u : 0u);
        if (row.sent) {
            EXPECT_EQ(protocol::Decode<ShopPurchaseRequest>(LastSent(kPurchaseTag)->message),
                      (ShopPurchaseRequest{Tags::ShopItemType::LLMaterial, 7}));
            EXPECT_TRUE(
                H().Log().Contains("MRS_Shop: ConfirmBuy_Clk: itemTypeIndex = (0),  itemValueIndx = (7)"));
        }
        // The confirmation stays open in all three rows, even after a request went out. It is the
        // successful reply that closes it.
        EXPECT_TRUE(S().popupBuyFinal_Pnl->ActiveSelf());
        // Rebuilds the fixture so that no toast, popup or coin count reaches the next row.
        // TearDown comes first and SetUp last, which leaves a live fixture for the TearDown that
        // the framework runs after the test body.
        TearDown();
        SetUp();
    }
}

TEST_F(Shop, TheKindSentFollowsTheTab) {
    // Enough coins for the frame, so that the request goes out and its kind can be checked.
    User::coins = 20000;
    OpenShop();
    S().UpdateMainHeaderSelection("PFrames_Btn");
    S().ItemContainerBtn_Clk(*S().shopContainers_GO[0]);
    S().ConfirmBuy_Clk();
    ASSERT_NE(LastSent(kPurchaseTag), nullptr);
    EXPECT_EQ(protocol::Decode<ShopPurchaseRequest>(LastSent(kPurchaseTag)->message),
              (ShopPurchaseRequest{Tags::ShopItemType::ProfileFrame, 1}));
}

TEST_F(Shop, ABoughtColourLeavesTheListAndTheShopReopensOnColours) {
    User::coins = 20000;
    OpenShop();
    // Leaves the colours tab first, so that finding LLMaterials_Btn selected after the reply shows
    // that the shop went back to it.
    S().UpdateMainHeaderSelection("PIcons_Btn");
    S().ItemContainerBtn_Clk(9);
    Messages().r_ShopPurchase(MakeMessage(ShopPurchaseReply{PurchaseResult::Bought, 19500, {9}, {0}, {0}}));
    H().Step(1, kFrame);
    EXPECT_EQ(ToastKey(), "Purchase_Successed");
    EXPECT_FALSE(S().popupBuyFinal_Pnl->ActiveSelf());
    EXPECT_TRUE(S().mainShop_Pnl->ActiveSelf());
    EXPECT_EQ(S().GetMainHeaderSelectionName(), "LLMaterials_Btn");
    EXPECT_EQ(S().selectionList, (std::vector<std::uint16_t>{6, 7, 8, 10, 11, 12, 13, 14, 15, 16}));
    // Colour 9 is gone and 10 moves up from the second page, so the first page is full again.
    EXPECT_EQ(PageValues(), (std::vector<std::uint16_t>{6, 7, 8, 10}));
    EXPECT_NE(TextOf(*S().coinsBarCtrl->txt).find("19500"), std::string::npos);
}

TEST_F(Shop, AFailedPurchaseKeepsTheConfirmationOpen) {
    OpenShop();
    S().ItemContainerBtn_Clk(6);
    // One opened confirmation serves all three replies, because each refusal has to leave it open
    // for the next.
    for (const auto& [result, toast] :
         {std::pair{PurchaseResult::Owned, "Item_Owned"}, std::pair{PurchaseResult::NoCoins, "No_Coins"},
          std::pair{PurchaseResult::Error, "Error"}}) {
        SCOPED_TRACE(toast);
        ShopPurchaseReply reply;
        reply.result = result;
        Messages().r_ShopPurchase(MakeMessage(reply));
        EXPECT_EQ(ToastKey(), toast);
        EXPECT_TRUE(S().popupBuyFinal_Pnl->ActiveSelf());
    }
}

TEST_F(Shop, BackLeavesForTheMainPanelAndOtherPanelsCloseTheShop) {
    OpenShop();
    Click("MainRoomScene/Canvas/mainShop_Pnl/btnBack");
    EXPECT_FALSE(S().mainShop_Pnl->ActiveSelf());
    EXPECT_TRUE(Lobby().pnlMain->ActiveSelf());
    // Opens the shop again so that the event below has a visible panel to close.
    S().ShopBtn_Clk();
    EXPECT_TRUE(S().mainShop_Pnl->ActiveSelf());
    Lobby().DisableAllPnlsRequest_Event.Invoke();
    EXPECT_FALSE(S().mainShop_Pnl->ActiveSelf());
}

}  // namespace
