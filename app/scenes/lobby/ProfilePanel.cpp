// The profile panel: the player's card on top (icon, frame and level, name, bars, the four saved
// colours), and below it one of three areas: the four favourite colours with save, the owned
// colours to pick from, or the owned icons and frames in tabs.
#include <array>
#include <string>

#include "app/scenes/ColorSwatchRig.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/MaterialDataHolder.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/profile/MRS_ProfilePnl.h"
#include "game/profile/PlayerProfileCardCtrl.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;
using lobby_ui::Mirror;
using namespace scene_palette;

// Makes an image with no texture yet; callers hand the result to a controller. It ignores raycasts
// so that a press on a swatch reaches the button of the slot under it.
engine::RawImage& Swatch(SceneObject& parent, std::string name, Area area) {
    SceneObject& object = lobby_ui::Child(parent, std::move(name), area);
    auto& raw = object.AddComponent<engine::RawImage>();
    raw.raycastTarget = false;
    return raw;
}

// A 3 x 3 grid of cells inside the rectangle, row by row from the top (from the right in Arabic).
Area Cell(Area box, int index) {
    // In the owned colours' grid (x 0.075 to 0.925, y 0.149 to 0.617) a cell is 0.275 wide and
    // 0.148 high. Index 5 is column 2, row 1, which gives x 0.650 to 0.925 and y 0.309 to 0.457;
    // Arabic mirrors x to 0.075-0.350. The box holds indices 0 to 8: index 9 would fall below its
    // lower edge.
    const int column = index % 3;
    const int row = index / 3;
    const float gap = 0.012f;
    // Three cells have two gaps between them, which come off before the division so the outer
    // cells end exactly on the box's edges.
    const float w = (box.max.x - box.min.x - 2 * gap) / 3.0f;
    const float h = (box.max.y - box.min.y - 2 * gap) / 3.0f;
    const float x = box.min.x + static_cast<float>(column) * (w + gap);
    // y grows upwards and names the cell's lower edge, hence row + 1 heights down from the top but
    // only row gaps.
    const float y = box.max.y - static_cast<float>(row + 1) * h - static_cast<float>(row) * gap;
    return Mirror({{x, y}, {x + w, y + h}});
}

// Builds the card's widgets and stores them in the card controller, which the profile controller
// then reaches through playerProfileCardCtrl. The card draws on the swatches passed in, not on the
// rig that sits on the lobby's logic object.
void BuildCard(SceneObject& panel, MRS_ProfilePnl& profile, CtrLinesLandsColorTextures& cardSwatches) {
    SceneObject& header = lobby_ui::Child(panel, "dataHeader_Pnl", {{0.02f, 0.67f}, {0.98f, 0.91f}});
    lobby_ui::RoundFace(header, kInkLight, false);
    profile.dataHeader_Pnl = &header;
    auto& card = header.AddComponent<PlayerProfileCardCtrl>();
    profile.playerProfileCardCtrl = &card;
    card.llTextureCtrl = &cardSwatches;
    // Screen fractions inside the header: x from 0.02 to 0.98, y from 0.67 to 0.91.
    auto local = [](Area screen) {
        // Subtracts the header's lower left corner and divides by its size, 0.96 by 0.24. The
        // badge's 0.04-0.3 by 0.735-0.9 becomes about 0.021-0.292 by 0.271-0.958. These numbers
        // repeat the header's rectangle above, so moving the header means changing them too.
        return Area{{(screen.min.x - 0.02f) / 0.96f, (screen.min.y - 0.67f) / 0.24f},
                    {(screen.max.x - 0.02f) / 0.96f, (screen.max.y - 0.67f) / 0.24f}};
    };
    // Mirroring after the conversion flips within the header. As the header has equal margins of
    // 0.02 on both sides, the result is the same as flipping on the screen.
    card.profileIconFrameLvCtrl =
        &lobby_ui::Badge(header, "ProfileIconFrameLv", Mirror(local({{0.04f, 0.735f}, {0.3f, 0.9f}})));
    card.playerNameParCtrl = &lobby_ui::NamePlate(
        header, "PlayerName", Mirror(local({{0.03f, 0.685f}, {0.42f, 0.73f}})), 28, Color::White());
    lobby_ui::IconButton(header, "PE_EditProfile_Btn", Mirror(local({{0.33f, 0.85f}, {0.42f, 0.9f}})),
                         kAccent, "Icon_Profile", {}, 18, [&profile] { profile.PE_EditProfile_Clk(); });
    // The level and XP bars share one picture and differ only in their fill colour. The three bars
    // are 0.035 high and start 0.042 apart, which leaves 0.007 between them.
    card.lvPar = &lobby_ui::Bar(header, "LvBar", Mirror(local({{0.47f, 0.84f}, {0.89f, 0.875f}})), "Icon_XP",
                                Color::FromBytes(120, 200, 120));
    card.xpPar = &lobby_ui::Bar(header, "XPBar", Mirror(local({{0.47f, 0.798f}, {0.89f, 0.833f}})), "Icon_XP",
                                Color::FromBytes(75, 163, 232));
    card.coinsPar = &lobby_ui::Bar(header, "CoinBar", Mirror(local({{0.47f, 0.756f}, {0.89f, 0.791f}})),
                                   "Icon_Coin", kGold);
    // The swatches start at x 0.45, 0.573, 0.696 and 0.819, the last ending at 0.919, inside the
    // header's 0.98. They are pushed in order, so rawImageArray[i] is the object named with i + 1.
    for (int i = 0; i < 4; ++i) {
        const float x = 0.45f + 0.123f * static_cast<float>(i);
        card.rawImageArray.push_back(&Swatch(header, "Color" + std::to_string(i + 1),
                                             Mirror(local({{x, 0.684f}, {x + 0.1f, 0.75f}}))));
    }
}

// The area covers the panel, so everything placed directly in it uses screen fractions, while the
// swatch and number of a slot use fractions of that slot.
void BuildMainColors(SceneObject& panel, MRS_ProfilePnl& profile) {
    SceneObject& area = lobby_ui::Child(panel, "cm_colorsMain_Pnl", {{0, 0}, {1, 1}});
    profile.cm_colorsMain_Pnl = &area;
    SceneObject& box = lobby_ui::Child(area, "Box", {{0.08f, 0.17f}, {0.92f, 0.63f}});
    lobby_ui::RoundFace(box, kInkLight, false);
    lobby_ui::Label(area, "Title", {{0.1f, 0.625f}, {0.9f, 0.66f}}, LangKey("Favourite_Colors"), 30, kGold);
    // Row by row from the top left. Each is mirrored when used, so slot 1 is at the top right in
    // Arabic.
    const std::array<Area, 4> kSlots{{{{0.1f, 0.405f}, {0.49f, 0.6f}},
                                      {{0.51f, 0.405f}, {0.9f, 0.6f}},
                                      {{0.1f, 0.19f}, {0.49f, 0.385f}},
                                      {{0.51f, 0.19f}, {0.9f, 0.385f}}}};
    // The profile keeps its holders in four separate fields. Pointers to those fields let the loop
    // fill them by index.
    std::array<MaterialDataHolder**, 4> holders{&profile.cm_Material1, &profile.cm_Material2,
                                                &profile.cm_Material3, &profile.cm_Material4};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "CM_Material(" + std::to_string(i + 1) + ")";
        SceneObject& slot = lobby_ui::Child(area, name, Mirror(kSlots[static_cast<std::size_t>(i)]));
        lobby_ui::RoundFace(slot, kField);
        *holders[static_cast<std::size_t>(i)] = &slot.AddComponent<MaterialDataHolder>();
        // The handler copies the name, because the string ends with this pass of the loop. The
        // slot's object name is also the argument the profile controller receives, so changing it
        // changes what the controller is told.
        slot.AddComponent<engine::Button>().onClick.Subscribe(
            [&profile, name] { profile.CM_EditMainMaterial_Clk(name); });
        // Pushed in the same order as the holders, so cm_rawImages[i] belongs to slot i + 1.
        profile.cm_rawImages.push_back(&Swatch(slot, "RawImage", {{0.162f, 0.12f}, {0.838f, 0.88f}}));
        // The label is made with the key "empty" and then given the slot's number as the value
        // that goes with that key. The corner it sits in is mirrored with the slots.
        lobby_ui::Label(slot, "Number", Mirror({{0.04f, 0.6f}, {0.2f, 0.95f}}), "empty", 30, kMuted)
            .SetText("empty", std::to_string(i + 1));
    }
    // Inside slot 1's far top corner, clear of its swatch and of the box's edge.
    lobby_ui::IconButton(area, "EditBtn(1)", Mirror({{0.428f, 0.561f}, {0.486f, 0.594f}}), kAccent,
                         "Icon_Profile", {}, 18,
                         [&profile] { profile.CM_EditMainMaterial_Clk("EditBtn(1)"); });
    // Stands below the box, whose lower edge is at 0.17, and is centred, so it needs no mirroring.
    lobby_ui::TextButton(area, "btnSave", {{0.25f, 0.08f}, {0.75f, 0.16f}}, kWarm, LangKey("Save"), 36,
                         [&profile] { profile.SaveAllReq_Clk(); });
}

// Builds a fixed set of kItemsPerPage slots, not one per owned colour, and hands them to the
// profile controller together with the page bar.
void BuildOwnedColors(SceneObject& panel, MRS_ProfilePnl& profile) {
    SceneObject& area = lobby_ui::Child(panel, "co_colorsOwned_Pnl", {{0, 0}, {1, 1}});
    profile.co_colorsOwned_Pnl = &area;
    SceneObject& box = lobby_ui::Child(area, "Box", {{0.02f, 0.085f}, {0.98f, 0.66f}});
    lobby_ui::RoundFace(box, kInkLight, false);
    lobby_ui::Label(area, "Title", {{0.1f, 0.62f}, {0.9f, 0.655f}}, LangKey("Owned_Colors"), 30, kGold);
    // Fits between the page bar, which ends at 0.142, and the title, which starts at 0.62.
    const Area grid{{0.075f, 0.149f}, {0.925f, 0.617f}};
    for (int i = 0; i < MRS_ProfilePnl::kItemsPerPage; ++i) {
        SceneObject& slotObject = lobby_ui::Child(area, "CO_Owned" + std::to_string(i + 1), Cell(grid, i));
        lobby_ui::RoundFace(slotObject, kField);
        // A record of pointers into the slot's object. It is local to the loop and is copied into
        // the profile's list once all four are set.
        MRS_ProfilePnl::OwnedColorSlot slot;
        slot.object = &slotObject;
        slot.holder = &slotObject.AddComponent<MaterialDataHolder>();
        slot.rawImage = &Swatch(slotObject, "RawImage", {{0.19f, 0.3f}, {0.81f, 0.95f}});
        slot.text = &lobby_ui::Label(slotObject, "Txt", {{0.03f, 0.03f}, {0.97f, 0.28f}}, "empty", 24,
                                     Color::White());
        // Copied out of the local record so the handler can keep the pointer by value. The holder
        // sits on the same object as the button, and the pressed slot is known by it and not by an
        // index.
        MaterialDataHolder* holder = slot.holder;
        slotObject.AddComponent<engine::Button>().onClick.Subscribe(
            [&profile, holder] { profile.CO_OnOwnedMaterial_Clk(*holder); });
        profile.co_ownedColors_GO.push_back(slot);
    }
    profile.co_pageNumberCtrl = &lobby_ui::PageBar(area, "PageNumber", {{0.13f, 0.092f}, {0.87f, 0.142f}});
}

void BuildProfileEdit(SceneObject& panel, MRS_ProfilePnl& profile) {
    SceneObject& area = lobby_ui::Child(panel, "pe_profileEdit_Pnl", {{0, 0}, {1, 1}});
    profile.pe_profileEdit_Pnl = &area;
    SceneObject& box = lobby_ui::Child(area, "Box", {{0.02f, 0.085f}, {0.98f, 0.615f}});
    lobby_ui::RoundFace(box, kInkLight, false);
    // The controller gets both tab pictures here and the tabs' faces in the loop below.
    profile.pe_btnSelected_img = lobby_ui::TabSelectedPicture();
    profile.pe_btnUnselected_img = lobby_ui::TabUnselectedPicture();
    // The row runs from 0.02 to 0.89, starting just above the box's top at 0.615. Mirrored tab by
    // tab, it starts from the right in Arabic, with the icons still first.
    const std::array<lobby_ui::TabEntry, 3> kTabs{
        {{"Icon_Btn", "Shop_Icons", {{0.02f, 0.62f}, {0.3f, 0.675f}}},
         {"Frames_Btn", "Shop_Frames", {{0.31f, 0.62f}, {0.6f, 0.675f}}},
         {"Other_Btn", "Profile_Other", {{0.61f, 0.62f}, {0.89f, 0.675f}}}}};
    for (const lobby_ui::TabEntry& tab : kTabs) {
        // A copy for the handler to hold. The tab's object name is what tells the controller which
        // tab was pressed.
        const std::string name = tab.name;
        engine::Button& button =
            lobby_ui::TextButton(area, name, Mirror(tab.area), kAccent, LangKey(tab.key), 28,
                                 [&profile, name] { profile.PE_MainHeaderBtn_Clk(name); });
        // Collects the image on the button's own object, in the order of kTabs.
        profile.pe_mainHeaderBtns.push_back(button.Object().GetComponent<engine::Image>());
    }
    const Area grid{{0.06f, 0.155f}, {0.94f, 0.6f}};
    for (int i = 0; i < MRS_ProfilePnl::kItemsPerPage; ++i) {
        // The holder groups three siblings: the pressable face, the picture and the text. The face
        // fills it, so the whole cell can be pressed.
        SceneObject& holder = lobby_ui::Child(area, "PE_Owned" + std::to_string(i + 1), Cell(grid, i));
        SceneObject& face = lobby_ui::Child(holder, "Btn", {{0, 0}, {1, 1}});
        lobby_ui::RoundFace(face, kField);
        MRS_ProfilePnl::OwnedContainer container;
        container.object = &holder;
        container.image = &lobby_ui::Picture(holder, "Img", {{0.21f, 0.3f}, {0.79f, 0.95f}}, "Icon_Profile");
        // The picture lies over the face and would otherwise take the press meant for the button
        // there.
        container.image->raycastTarget = false;
        container.text =
            &lobby_ui::Label(holder, "Txt", {{0.03f, 0.03f}, {0.97f, 0.28f}}, "empty", 24, Color::White());
        // The handler passes on the face named "Btn" and not the cell that holds it, so the
        // controller has to match a press through the face's parent or child link.
        SceneObject* pressed = &face;
        face.AddComponent<engine::Button>().onClick.Subscribe(
            [&profile, pressed] { profile.PE_OnOwnedContainer_Clk(*pressed); });
        profile.pe_ownedContainers_GO.push_back(container);
    }
    profile.pe_pageNumberCtrl = &lobby_ui::PageBar(area, "PageNumber", {{0.13f, 0.092f}, {0.87f, 0.142f}});
}

}  // namespace

// Gives the profile controller its message manager and every widget it drives. The three areas
// below the card are all built here, each covering the panel, and none is hidden on its own.
void BuildProfilePanel(SceneObject& canvas, LobbyComponents& lobby, MRS_ProfilePnl& profile) {
    profile.messageMngRooms = &lobby.messages;
    // The card's own swatches, so the saved colours stay shown while the slots below change.
    SceneObject& swatchHolder = canvas.GetScene().CreateObject("ProfileCardSwatches");
    CtrLinesLandsColorTextures& cardSwatches = AddColorSwatchRig(swatchHolder, "CardColorTextures_x9_Holder");

    SceneObject& panel = lobby_ui::Panel(canvas, "mainProfile_Pnl", kInk);
    profile.mainProfile_Pnl = &panel;
    lobby_ui::PanelTop(panel, 0.91f, LangKey("Profile"), {{0.2f, 0.92f}, {0.8f, 0.98f}},
                       [&profile] { profile.BackToMain_Clk(); });
    // The card comes from the same swatch rig reference for the whole panel; the three areas after
    // it do not receive that rig.
    BuildCard(panel, profile, cardSwatches);
    BuildMainColors(panel, profile);
    BuildOwnedColors(panel, profile);
    BuildProfileEdit(panel, profile);
    // Hides the panel with all its areas at once. The areas keep their own active state, so
    // showing the panel alone does not choose between them.
    panel.SetActive(false);
}
