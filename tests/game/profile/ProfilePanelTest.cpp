// The profile panel in the lobby scene: the owned lists and pages, the colour slots and their swap
// rule, icons and frames, leaving with and without changes, and the save with its reply.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/protocol/Codec.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "game/match/MaterialDataHolder.h"
#include "game/match/ProfileIconFrameLvCtrl.h"
#include "game/profile/MRS_ProfilePnl.h"
#include "game/profile/ProfileIconsFramesListMenu.h"
#include "game/shell/PageNumberCtrl.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

using protocol::MakeMessage;
using protocol::ProfileDataChangedReply;
using protocol::ProfileDataChangedRequest;

// CountSent and LastSent use this tag to find the save requests.
constexpr std::uint16_t kProfileTag = 10;
const std::string kPanel = "MainRoomScene/Canvas/mainProfile_Pnl/";

// Gives the tests the panel and lists of what is visible on it. Hidden slots and containers are
// left out, because the panel keeps its objects and switches them on and off as pages and tabs
// change.
class ProfilePanel : public LobbyFixture {
protected:
    MRS_ProfilePnl& P() { return Find<MRS_ProfilePnl>(); }

    void OpenProfile() {
        OpenReturningLobby();
        Click(std::string(kMain) + "btnProfile");
        H().Step(3, kFrame);
    }
    std::vector<std::uint16_t> ShownOwnedColors() {
        // The value comes from the slot's data holder and follows slot order, so the lists
        // compared in the tests also fix the order on the page.
        std::vector<std::uint16_t> values;
        for (const auto& slot : P().co_ownedColors_GO) {
            if (slot.object->ActiveSelf()) values.push_back(slot.holder->materialData.tagMaterialValue);
        }
        return values;
    }
    std::vector<std::string> ShownContainers() {
        std::vector<std::string> names;
        for (const auto& container : P().pe_ownedContainers_GO) {
            if (container.object->ActiveSelf()) names.push_back(container.object->name);
        }
        return names;
    }
    // The page control holds one child object per page in its grid.
    static std::size_t Pages(PageNumberCtrl& pages) { return pages.gridLayoutGroup->Object().ChildCount(); }
    // Edits slot n and chooses the colour.
    void Choose(int n, std::uint16_t color) {
        // Slots are numbered from 1 and the handler takes the number from the button's name.
        P().CM_EditMainMaterial_Clk("CM_Material(" + std::to_string(n) + ")");
        // The handler is given a holder made on the spot, with only the colour value set. This
        // allows choosing a colour that has no button, such as one the player does not own.
        MaterialDataHolder chosen;
        chosen.materialData.tagMaterialValue = color;
        P().CO_OnOwnedMaterial_Clk(chosen);
    }
};

TEST_F(ProfilePanel, OpeningShowsTheSavedChoiceAndANewPlayersOwnedItems) {
    OpenProfile();
    EXPECT_TRUE(P().mainProfile_Pnl->ActiveSelf());
    EXPECT_FALSE(Lobby().pnlMain->ActiveSelf());
    EXPECT_TRUE(P().cm_colorsMain_Pnl->ActiveSelf());
    EXPECT_FALSE(P().co_colorsOwned_Pnl->ActiveSelf());
    EXPECT_FALSE(WaitingShown());
    EXPECT_EQ(P().SlotColors(), (std::vector<std::uint16_t>{2, 3, 4, 5}));

    Click(kPanel + "cm_colorsMain_Pnl/CM_Material(1)");
    EXPECT_TRUE(P().co_colorsOwned_Pnl->ActiveSelf());
    // A new player has paid for nothing, so the list is just the four free colours, which are also
    // the ones in the slots.
    EXPECT_EQ(ShownOwnedColors(), (std::vector<std::uint16_t>{2, 3, 4, 5}));
    EXPECT_EQ(Pages(*P().co_pageNumberCtrl), 1u);

    P().PE_EditProfile_Clk();
    EXPECT_TRUE(P().pe_profileEdit_Pnl->ActiveSelf());
    EXPECT_EQ(P().PE_GetMainHeaderSelectionName(), "Icon_Btn");
    // Containers are named by their tag value: icons 0 and 1 are free, and for frames only 0.
    EXPECT_EQ(ShownContainers(), (std::vector<std::string>{"0", "1"}));
    P().PE_MainHeaderBtn_Clk("Frames_Btn");
    EXPECT_EQ(ShownContainers(), (std::vector<std::string>{"0"}));
    P().PE_MainHeaderBtn_Clk("Other_Btn");
    // A tab name that is not known leaves no container visible.
    EXPECT_TRUE(ShownContainers().empty());
}

TEST_F(ProfilePanel, FifteenColoursFillTwoPages) {
    // Set before opening, so the panel builds its owned list with them. With the four free colours
    // this makes fifteen, and at nine to a page that is nine and six.
    User::colorsListPay = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    OpenProfile();
    P().CM_EditMainMaterial_Clk("CM_Material(3)");
    EXPECT_EQ(Pages(*P().co_pageNumberCtrl), 2u);
    EXPECT_EQ(ShownOwnedColors(), (std::vector<std::uint16_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Pages are counted from 1.
    P().CO_ChangePage(2);
    EXPECT_EQ(ShownOwnedColors(), (std::vector<std::uint16_t>{11, 12, 13, 14, 15, 16}));
}

TEST_F(ProfilePanel, ChoosingAColourHeldElsewhereSwapsTheSlots) {
    User::colorsListPay = {9};
    struct Row {
        const char* what;
        int slot;
        std::uint16_t color;
        std::vector<std::uint16_t> after;
    };
    // Each row starts from {2, 3, 4, 5}. In the first, slot 2 takes 5 from slot 4, and slot 4
    // receives the 3 that slot 2 held, giving {2, 5, 4, 3}. A colour no slot holds simply replaces
    // the old one. No row ends with the same colour in two slots.
    const Row rows[] = {
        {"slot 2 takes slot 4's colour", 2, 5, {2, 5, 4, 3}},
        {"slot 1 keeps its own colour", 1, 2, {2, 3, 4, 5}},
        {"slot 3 takes a colour no slot holds", 3, 9, {2, 3, 9, 5}},
        {"a colour not owned changes nothing", 4, 12, {2, 3, 4, 5}},
    };
    OpenProfile();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Opening again loads the saved choice, which drops the change made by the row before.
        P().ProfileBtn_Clk();
        H().Step(3, kFrame);
        Choose(row.slot, row.color);
        EXPECT_EQ(P().SlotColors(), row.after);
    }
    // These two checks belong to the last row: the colour that is not owned raises the error and
    // leaves the list of owned colours open. That row must stay last.
    EXPECT_EQ(ToastKey(), "Error");
    EXPECT_TRUE(P().co_colorsOwned_Pnl->ActiveSelf());
}

TEST_F(ProfilePanel, ASlotButtonWithoutANumberKeepsThePreviousSlot) {
    OpenProfile();
    P().CM_EditMainMaterial_Clk("CM_Material(2)");
    P().CM_EditMainMaterial_Clk("CM_Material");
    EXPECT_TRUE(H().Log().Contains(
        "CM_SetTempSelectedMaterialByName: btn name (CM_Material) do not contain value from 1-4"));
    // The second click logs its error and leaves the selection where the first one put it, at slot
    // 2.
    EXPECT_EQ(P().tempSelectedMainMaterail, P().cm_Material2);
}

TEST_F(ProfilePanel, SavingWithoutChangesSendsNothing) {
    OpenProfile();
    Click(kPanel + "cm_colorsMain_Pnl/btnSave");
    EXPECT_EQ(ToastKey(), "No_Change_Detected");
    EXPECT_EQ(CountSent(kProfileTag), 0u);
    // Back without changes leaves at once.
    Click(kPanel + "btnBack");
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(P().mainProfile_Pnl->ActiveSelf());
    EXPECT_TRUE(Lobby().pnlMain->ActiveSelf());
}

TEST_F(ProfilePanel, ACancelledChangeIsGoneOnTheNextOpening) {
    User::framesValueListPayed = {3};
    OpenProfile();
    P().PE_EditProfile_Clk();
    P().PE_MainHeaderBtn_Clk("Frames_Btn");
    ASSERT_EQ(ShownContainers(), (std::vector<std::string>{"0", "3"}));
    // The "3" in the path is the container's name, which is the value of the frame being chosen.
    Click(kPanel + "pe_profileEdit_Pnl/3/Btn");
    EXPECT_EQ(P().tempFrameTagValueSelected, 3);
    // The first Back only returns from the edit page to the colours; the second tries to leave the
    // panel and finds the unsaved change.
    Click(kPanel + "btnBack");
    EXPECT_TRUE(P().cm_colorsMain_Pnl->ActiveSelf());
    Click(kPanel + "btnBack");
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupKey(), "Do_Save_Change");
    // The second button leaves without saving: nothing is sent, and the saved frame in User is
    // still 0.
    Notifications().popup_btn2->onClick.Invoke();
    H().Step(1, kFrame);
    EXPECT_FALSE(P().mainProfile_Pnl->ActiveSelf());
    EXPECT_EQ(CountSent(kProfileTag), 0u);
    EXPECT_EQ(User::frameTagValueSelected, 0);
    P().ProfileBtn_Clk();
    H().Step(3, kFrame);
    // Opening loads the temporary choice from User again, so the frame picked before does not come
    // back as a pending change.
    EXPECT_EQ(P().tempFrameTagValueSelected, 0);
    EXPECT_FALSE(P().IsDataChanged());
}

TEST_F(ProfilePanel, AContainerWithoutANumberIsAnError) {
    OpenProfile();
    P().PE_EditProfile_Clk();
    // The value is read from the container's name, so a name without digits gives nothing to
    // select. The handler gets the inner button and must find the container from it.
    P().pe_ownedContainers_GO[0].object->name = "Icon";
    P().PE_OnOwnedContainer_Clk(*P().pe_ownedContainers_GO[0].object->Find("Btn"));
    EXPECT_EQ(ToastKey(), "Error");
    EXPECT_EQ(P().tempIconTagValueSelected, User::iconTagValueSelected);
}

TEST_F(ProfilePanel, AnAppliedSaveClosesThePanelAndTheHeaderShowsTheNewIcon) {
    User::iconsValueListPayed = {7};
    User::colorsListPay = {9};
    OpenProfile();
    // The colour change is made first and must survive the move to the edit page and back.
    Choose(2, 9);
    P().PE_EditProfile_Clk();
    Click(kPanel + "pe_profileEdit_Pnl/7/Btn");
    Click(kPanel + "btnBack");
    Click(kPanel + "cm_colorsMain_Pnl/btnSave");
    ASSERT_EQ(CountSent(kProfileTag), 1u);
    // The request holds the full choice and not only what changed: icon 7, the unchanged frame 0,
    // and all four slots.
    EXPECT_EQ(protocol::Decode<ProfileDataChangedRequest>(LastSent(kProfileTag)->message),
              (ProfileDataChangedRequest{7, 0, {2, 9, 4, 5}}));
    // Sending does not close the panel; it waits for the reply.
    EXPECT_TRUE(P().mainProfile_Pnl->ActiveSelf());

    // A refusal keeps the panel open.
    ProfileDataChangedReply refused{protocol::ProfileStatus::Refused, 0, 0, {2, 3, 4, 5}};
    Messages().r_ProfileDataChanged(MakeMessage(refused));
    EXPECT_EQ(ToastKey(), "Error");
    EXPECT_TRUE(P().mainProfile_Pnl->ActiveSelf());

    ProfileDataChangedReply applied{protocol::ProfileStatus::Applied, 7, 0, {2, 9, 4, 5}};
    Messages().r_ProfileDataChanged(MakeMessage(applied));
    H().Step(1, kFrame);
    EXPECT_EQ(ToastKey(), "Chenge_Applied");
    EXPECT_FALSE(P().mainProfile_Pnl->ActiveSelf());
    EXPECT_TRUE(Lobby().pnlMain->ActiveSelf());
    // User takes over the new colours once the save is applied.
    EXPECT_EQ(User::selectedColor, (std::vector<std::uint16_t>{2, 9, 4, 5}));
    // The lobby header has to show the new icon without the lobby being opened again.
    EXPECT_EQ(Lobby().profileIconFrameLvCtrl->icon_img->sprite,
              Find<ProfileIconsFramesListMenu>().GetIconSprite(7));
}

}  // namespace
