/*
 * Lets the player edit four colours, an icon and a frame as a draft, and sends the draft to the
 * server on saving. Opening copies the values from User into the four slot holders and the two
 * temp values; picking items changes just those, and IsDataChanged compares them with User.
 * SaveAllReq_Clk sends the draft, and the panel closes when P_MsgApplyProfileChanges reports
 * success. The colour swatches of the main panel and of the owned list draw from the same numbered
 * cells of ctrlLLColorsTexture, so the main swatches have to be redrawn after the list was shown.
 */
#include "game/profile/MRS_ProfilePnl.h"

#include <algorithm>
#include <charconv>

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/CtrLinesLandsColorTextures.h"
#include "game/match/MaterialDataHolder.h"
#include "game/profile/ListMenu.h"
#include "game/profile/PlayerProfileCardCtrl.h"
#include "game/profile/ProfileIconsFramesListMenu.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/PageNumberCtrl.h"
#include "game/state/User.h"

namespace {

// Compared with the names of the header objects in the scene; the name of the selected tab decides
// whether icons or frames are listed and changed.
constexpr std::string_view kIconsTab = "Icon_Btn";
constexpr std::string_view kFramesTab = "Frames_Btn";

// The free items followed by the bought ones; a bought list starting with 0 holds nothing.
std::vector<std::uint16_t> Owned(std::vector<std::uint16_t> free, const std::vector<std::uint16_t>& bought) {
    if (!bought.empty() && bought.front() != 0) free.insert(free.end(), bought.begin(), bought.end());
    return free;
}

}  // namespace

// Binds the swatches once: each raw image gets the shared texture and a fixed part of it. Later
// colour changes go through SetTexture on a cell number and leave the images alone.
// PrepareReferences has to come first, as it finds ctrlLLColorsTexture.
void MRS_ProfilePnl::OnCreate() {
    engine::Registry::Instance().Register(*this);
    PrepareReferences();
    LobbyPanel::OnCreate();
    if (ctrlLLColorsTexture == nullptr) return;
    for (std::size_t i = 0; i < cm_rawImages.size(); ++i) {
        if (cm_rawImages[i] == nullptr) continue;
        ctrlLLColorsTexture->SetTextureToRawImage(*cm_rawImages[i]);
        // Cells are numbered from 1, so image 0 shows cell 1. RedrawMainSwatches uses the same
        // numbering.
        cm_rawImages[i]->uvRect = CtrLinesLandsColorTextures::GetRawImageUVRect(static_cast<int>(i + 1));
    }
    // The owned swatches start at cell 1 again and so overlap the main ones. That works because
    // PanelsSetActive is called with just one of the two panels shown, and each is redrawn before
    // it appears.
    for (std::size_t i = 0; i < co_ownedColors_GO.size(); ++i) {
        if (co_ownedColors_GO[i].rawImage == nullptr) continue;
        ctrlLLColorsTexture->SetTextureToRawImage(*co_ownedColors_GO[i].rawImage);
        co_ownedColors_GO[i].rawImage->uvRect =
            CtrLinesLandsColorTextures::GetRawImageUVRect(static_cast<int>(i + 1));
    }
}

void MRS_ProfilePnl::OnDestroyed() {
    LobbyPanel::OnDestroyed();
    engine::Registry::Instance().Unregister(*this);
}

// Fills just the pointers that are still null, so references already set stay and later calls can
// find what was missing before. The colour texture comes from the lobby manager and stays null
// until there is one.
void MRS_ProfilePnl::PrepareReferences() {
    if (audioMng == nullptr) audioMng = lobby::FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
    if (listMenu == nullptr) listMenu = GetEngine().FindComponentOfType<ListMenu>(true);
    if (profileIconFrameMenuList == nullptr)
        profileIconFrameMenuList = GetEngine().FindComponentOfType<ProfileIconsFramesListMenu>(true);
    if (messageMngRooms == nullptr) messageMngRooms = lobby::FindRegistered<MessageMngRooms>();
    if (ctrlLLColorsTexture == nullptr) {
        if (MainRoomSceneMng* lobbyMng = Lobby())
            ctrlLLColorsTexture = lobbyMng->GetCtrLLColorTexture_General();
    }
}

void MRS_ProfilePnl::Play(std::string_view sound) {
    if (audioMng != nullptr) audioMng->Play(sound);
}

void MRS_ProfilePnl::Waiting(bool show, float opacity) {
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(show, show, opacity, "empty");
}

// Maps slot numbers 1 to 4 to their holders; any other number gives null, and the holders
// themselves may be null too, so callers check the result.
MaterialDataHolder* MRS_ProfilePnl::Slot(int n) const {
    switch (n) {
        case 1:
            return cm_Material1;
        case 2:
            return cm_Material2;
        case 3:
            return cm_Material3;
        case 4:
            return cm_Material4;
        default:
            return nullptr;
    }
}

// Returns four tags whatever is missing, with 0 for a missing holder, so that index n - 1 belongs
// to slot n. IsDataChanged and the save message rely on this order.
std::vector<std::uint16_t> MRS_ProfilePnl::SlotColors() const {
    std::vector<std::uint16_t> colors;
    for (int n = 1; n <= 4; ++n) {
        const MaterialDataHolder* slot = Slot(n);
        colors.push_back(slot != nullptr ? slot->materialData.tagMaterialValue : 0);
    }
    return colors;
}

// Free colours come first, then the bought ones; this order decides the pages. With the fallback
// {2, 3, 4, 5} and bought {9, 12} the result is 2, 3, 4, 5, 9, 12, while bought {0} adds nothing.
// The list is built anew on each call, so a purchase shows up the next time a page is drawn.
std::vector<std::uint16_t> MRS_ProfilePnl::OwnedColors() const {
    std::vector<std::uint16_t> free{2, 3, 4, 5};
    if (listMenu != nullptr) free = listMenu->GetColorsListFree();
    return Owned(std::move(free), User::colorsListPay);
}

std::vector<std::uint16_t> MRS_ProfilePnl::OwnedIcons() const {
    std::vector<std::uint16_t> free{0, 1};
    if (profileIconFrameMenuList != nullptr)
        free = profileIconFrameMenuList->iconsManager.GetUpdatedFreeList();
    return Owned(std::move(free), User::iconsValueListPayed);
}

std::vector<std::uint16_t> MRS_ProfilePnl::OwnedFrames() const {
    std::vector<std::uint16_t> free{0};
    if (profileIconFrameMenuList != nullptr)
        free = profileIconFrameMenuList->framesManager.GetUpdatedFreeList();
    return Owned(std::move(free), User::framesValueListPayed);
}

void MRS_ProfilePnl::PanelsSetActive(bool showDataHeaderPnl, bool showColorsMain_Pnl,
                                     bool showColorsOwned_Pnl, bool showProfileEdit_Pnl) {
    if (dataHeader_Pnl != nullptr) dataHeader_Pnl->SetActive(showDataHeaderPnl);
    if (cm_colorsMain_Pnl != nullptr) cm_colorsMain_Pnl->SetActive(showColorsMain_Pnl);
    if (co_colorsOwned_Pnl != nullptr) co_colorsOwned_Pnl->SetActive(showColorsOwned_Pnl);
    if (pe_profileEdit_Pnl != nullptr) pe_profileEdit_Pnl->SetActive(showProfileEdit_Pnl);
}

void MRS_ProfilePnl::ProfileBtn_Clk() {
    Play("Click");
    StartRoutine(Opening());
}

// Loads the draft from User and shows the colour page. Because the draft is overwritten here,
// edits left unsaved at the last visit are dropped.
engine::Routine MRS_ProfilePnl::Opening() {
    PrepareReferences();
    Waiting(true, 0.9f);
    // Gives the waiting overlay a frame to appear before the panels are switched and the swatches
    // drawn.
    co_await engine::EndOfFrame{};
    if (MainRoomSceneMng* lobbyMng = Lobby()) lobbyMng->DisableAllPnls_ShowMainPnl(false);
    tempIconTagValueSelected = User::iconTagValueSelected;
    tempFrameTagValueSelected = User::frameTagValueSelected;
    for (int n = 1; n <= 4; ++n) {
        MaterialDataHolder* slot = Slot(n);
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // A slot without a stored colour in User keeps the material it had.
        if (slot != nullptr && listMenu != nullptr && i < User::selectedColor.size())
            slot->materialData = listMenu->GetMaterialData(User::selectedColor[i]);
    }
    UpdatePlayerProfileCardData();
    RedrawMainSwatches();
    PanelsSetActive(true, true, false, false);
    // The contents are prepared while the panel is still hidden; after this frame it is shown and
    // the overlay removed.
    co_await engine::EndOfFrame{};
    if (mainProfile_Pnl != nullptr) mainProfile_Pnl->SetActive(true);
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

void MRS_ProfilePnl::RedrawMainSwatches() {
    if (ctrlLLColorsTexture == nullptr) return;
    // Copies the draft colours into cells 1 to 4. This is also what restores those cells after
    // CO_ChangePage has painted owned colours over them.
    const std::vector<std::uint16_t> colors = SlotColors();
    for (std::size_t i = 0; i < colors.size(); ++i)
        ctrlLLColorsTexture->SetTexture(static_cast<int>(i + 1), colors[i]);
}

void MRS_ProfilePnl::UpdatePlayerProfileCardData() {
    if (playerProfileCardCtrl != nullptr) playerProfileCardCtrl->SetUserData();
}

// ---- Colours ----

void MRS_ProfilePnl::CM_EditMainMaterial_Clk(std::string_view btnName) {
    Play("Click");
    int chosen = 0;
    for (int n = 1; n <= 4 && chosen == 0; ++n) {
        // The slot number is read from a "(n)" in the button's name. The brackets are part of the
        // search, so "(12)" does not count as 1 or 2.
        if (btnName.find("(" + std::to_string(n) + ")") != std::string_view::npos) chosen = n;
    }
    if (chosen == 0) {
        engine::Log::Error("CM_SetTempSelectedMaterialByName: btn name (" + std::string(btnName) +
                           ") do not contain value from 1-4");
    } else {
        tempSelectedMainMaterail = Slot(chosen);
    }
    CO_OpenOwnedColors();
}

// Opens the list of owned colours for the slot in tempSelectedMainMaterail, which the caller sets
// beforehand. The first page is drawn before the panel becomes visible.
void MRS_ProfilePnl::CO_OpenOwnedColors() {
    Waiting(true, 0.95f);
    if (co_pageNumberCtrl != nullptr) {
        co_pageNumberCtrl->InitiatePageNumPnl(static_cast<std::uint16_t>(OwnedColors().size()), kItemsPerPage,
                                              [this](std::uint16_t page) { CO_ChangePage(page); });
    }
    CO_ChangePage(1);
    PanelsSetActive(true, false, true, false);
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

void MRS_ProfilePnl::CO_ChangePage(std::uint16_t pageNum) {
    const std::vector<std::uint16_t> owned = OwnedColors();
    // Pages count from 1, and 0 is treated as page 1. With six slots, page 2 starts at owned[6].
    // The step is the number of slots while the page count is computed from kItemsPerPage, so the
    // two have to be equal for pages to neither skip nor repeat items.
    const std::size_t first = co_ownedColors_GO.size() * (pageNum > 0 ? pageNum - 1u : 0u);
    for (std::size_t i = 0; i < co_ownedColors_GO.size(); ++i) {
        OwnedColorSlot& slot = co_ownedColors_GO[i];
        if (slot.object == nullptr) continue;
        if (first + i >= owned.size() || listMenu == nullptr) {
            slot.object->SetActive(false);
            continue;
        }
        const std::uint16_t color = owned[first + i];
        // The holder is what CO_OnOwnedMaterial_Clk reads on a click, so it has to change together
        // with the swatch and the name.
        if (slot.holder != nullptr) slot.holder->materialData = listMenu->GetMaterialData(color);
        if (slot.text != nullptr)
            slot.text->SetText("empty", listMenu->GetNameBasedOnLanguage(listMenu->GetMaterialData(color)));
        if (ctrlLLColorsTexture != nullptr) ctrlLLColorsTexture->SetTexture(static_cast<int>(i + 1), color);
        slot.object->SetActive(true);
    }
}

// Puts the clicked colour into the slot being edited and keeps the four slots distinct by
// swapping. With 2, 3, 4, 5 and slot 1 being edited, choosing 4 gives slot 3 the old 2 and slot 1
// the 4: 4, 3, 2, 5. The change stays in the draft until it is saved.
void MRS_ProfilePnl::CO_OnOwnedMaterial_Clk(const MaterialDataHolder& clicked) {
    const std::uint16_t chosen = clicked.materialData.tagMaterialValue;
    const std::vector<std::uint16_t> owned = OwnedColors();
    // The colour is checked against a fresh list of owned colours; when it is not there, an error
    // is shown and the list stays open.
    if (std::find(owned.begin(), owned.end(), chosen) == owned.end()) {
        if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, "Error", "", true);
        return;
    }
    if (tempSelectedMainMaterail == nullptr || listMenu == nullptr) return;
    // A copy is needed, since the slot is overwritten below after its old colour has gone to the
    // other slot.
    const MaterialData previous = tempSelectedMainMaterail->materialData;
    for (int n = 1; n <= 4; ++n) {
        MaterialDataHolder* slot = Slot(n);
        // The search may also hit the edited slot itself when its own colour is chosen again; it
        // then gets its old value back and nothing changes.
        if (slot != nullptr && slot->materialData.tagMaterialValue == chosen) {
            slot->materialData = previous;
            break;
        }
    }
    tempSelectedMainMaterail->materialData = listMenu->GetMaterialData(chosen);
    RedrawMainSwatches();
    PanelsSetActive(true, true, false, false);
}

// The redraw is needed even if nothing was chosen, because browsing the list has painted other
// colours into the shared cells.
void MRS_ProfilePnl::CO_BackToMainColorPnl_Clk() {
    RedrawMainSwatches();
    PanelsSetActive(true, true, false, false);
}

void MRS_ProfilePnl::P_BackToMainColorPnl_Clk() {
    Play("Click");
    CO_BackToMainColorPnl_Clk();
}

// ---- Icons and frames ----

void MRS_ProfilePnl::PE_EditProfile_Clk() {
    Play("Click");
    Waiting(true, 0.95f);
    PE_MainHeaderBtn_Clk(kIconsTab);
    PanelsSetActive(true, false, false, true);
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

// Selects a tab, recounts its pages and shows the first one. The selection lives in the tab's
// sprite, so the sprites have to be set before PE_ChangePage asks which tab is active. It plays no
// sound itself; the click sound is left to the callers.
void MRS_ProfilePnl::PE_MainHeaderBtn_Clk(std::string_view btnName) {
    for (engine::Image* tab : pe_mainHeaderBtns) {
        if (tab != nullptr)
            tab->sprite = tab->Object().name == btnName ? pe_btnSelected_img : pe_btnUnselected_img;
    }
    std::size_t total = 0;
    if (btnName == kIconsTab) total = OwnedIcons().size();
    if (btnName == kFramesTab) total = OwnedFrames().size();
    if (pe_pageNumberCtrl != nullptr) {
        pe_pageNumberCtrl->InitiatePageNumPnl(static_cast<std::uint16_t>(total), kItemsPerPage,
                                              [this](std::uint16_t page) { PE_ChangePage(page); });
    }
    PE_ChangePage(1);
}

std::string MRS_ProfilePnl::PE_GetMainHeaderSelectionName() const {
    for (engine::Image* tab : pe_mainHeaderBtns) {
        // The selected and unselected sprites have to differ, otherwise the first tab would always
        // be reported.
        if (tab != nullptr && tab->sprite == pe_btnSelected_img) return tab->Object().name;
    }
    return "Error";
}

// Fills the containers with the icons or frames of the selected tab, using the same page
// arithmetic as CO_ChangePage. When no tab is selected the owned list stays empty and the
// containers are hidden.
void MRS_ProfilePnl::PE_ChangePage(std::uint16_t pageNum) {
    const std::string tab = PE_GetMainHeaderSelectionName();
    std::vector<std::uint16_t> owned;
    if (tab == kIconsTab) owned = OwnedIcons();
    if (tab == kFramesTab) owned = OwnedFrames();
    const std::size_t first = pe_ownedContainers_GO.size() * (pageNum > 0 ? pageNum - 1u : 0u);
    for (std::size_t i = 0; i < pe_ownedContainers_GO.size(); ++i) {
        OwnedContainer& container = pe_ownedContainers_GO[i];
        if (container.object == nullptr) continue;
        if (first + i >= owned.size() || profileIconFrameMenuList == nullptr) {
            container.object->SetActive(false);
            continue;
        }
        const std::uint16_t value = owned[first + i];
        const bool icons = tab == kIconsTab;
        const ProfileIconFrameData data = icons ? profileIconFrameMenuList->GetIconData(value)
                                                : profileIconFrameMenuList->GetFrameData(value);
        if (container.image != nullptr) {
            container.image->sprite = icons ? profileIconFrameMenuList->GetIconSprite(value)
                                            : profileIconFrameMenuList->GetFrameSprite(value);
        }
        if (container.text != nullptr)
            container.text->SetText("empty", profileIconFrameMenuList->GetNameBasedOnLanguage(data));
        // The object's name carries the icon or frame value to PE_OnOwnedContainer_Clk, so it has
        // to stay a plain decimal number.
        container.object->name = std::to_string(value);
        container.object->SetActive(true);
    }
}

// Takes the chosen value from the name of the clicked object's parent, the container renamed by
// PE_ChangePage. It changes just the temp value of the active tab and previews both values on the
// profile card; User is not touched.
void MRS_ProfilePnl::PE_OnOwnedContainer_Clk(const engine::SceneObject& clicked) {
    const engine::SceneObject* parent = clicked.Parent();
    const std::string name = parent != nullptr ? parent->name : std::string();
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name has to be a number that fits 16 bits. "12" passes; an empty name, "12a",
    // which stops before its end, and "70000", which is out of range, end in the error toast.
    if (name.empty() || error != std::errc() || end != name.data() + name.size()) {
        if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, "Error", "PE_OOC_001", true);
        return;
    }
    const std::string tab = PE_GetMainHeaderSelectionName();
    if (tab == kIconsTab) tempIconTagValueSelected = value;
    if (tab == kFramesTab) tempFrameTagValueSelected = value;
    if (playerProfileCardCtrl != nullptr)
        playerProfileCardCtrl->UpdateUserProfileIconFrameLvCtrl_Manual(tempIconTagValueSelected,
                                                                       tempFrameTagValueSelected);
}

// ---- Leaving and saving ----

bool MRS_ProfilePnl::IsDataChanged() const {
    if (tempIconTagValueSelected != User::iconTagValueSelected) return true;
    if (tempFrameTagValueSelected != User::frameTagValueSelected) return true;
    const std::vector<std::uint16_t> colors = SlotColors();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // A slot that has no counterpart in User counts as changed; the size test comes first so
        // that the index stays in range.
        if (i >= User::selectedColor.size() || colors[i] != User::selectedColor[i]) return true;
    }
    return false;
}

// Steps back one level. From the owned colours or the icon and frame page it returns to the main
// colour page; from there it leaves the panel, asking first when the draft differs from User.
void MRS_ProfilePnl::BackToMain_Clk() {
    Play("Click");
    if (cm_colorsMain_Pnl != nullptr && !cm_colorsMain_Pnl->ActiveSelf()) {
        CO_BackToMainColorPnl_Clk();
        return;
    }
    if (IsDataChanged() && notificationMng != nullptr) {
        // "Save" sends the draft and leaves the closing to the server's answer, while "Cancel"
        // leaves at once without sending.
        notificationMng->Popup_Initiate(
            true, "Do_Save_Change", true, "Save", [this] { SaveAllReq_Clk(); }, true, "Cancel",
            [this] { BackToMain_Confirm(); });
        return;
    }
    // Reached when nothing changed, or when there is no notificationMng to ask with.
    BackToMain_Confirm();
}

void MRS_ProfilePnl::BackToMain_Confirm() {
    MainRoomSceneMng* lobbyMng = Lobby();
    if (lobbyMng == nullptr) return;
    lobbyMng->DisableAllPnlsRequest_Event.Invoke();
    lobbyMng->UpdateMainHeaderData();
    if (lobbyMng->pnlMain != nullptr) lobbyMng->pnlMain->SetActive(true);
}

// Sends the icon, the frame and the four colours together, even if just one of them changed. The
// panel stays open and User is not written here; the result arrives in P_MsgApplyProfileChanges.
void MRS_ProfilePnl::SaveAllReq_Clk() {
    if (!IsDataChanged()) {
        if (notificationMng != nullptr)
            notificationMng->Toast_Initiate(3.0f, "No_Change_Detected", "", false);
        return;
    }
    Play("Click");
    const std::vector<std::uint16_t> colors = SlotColors();
    std::string line = "MRS_ProfilePnl: SaveAllReq_Clk: colours =";
    for (std::uint16_t color : colors) {
        const std::string nameEng =
            listMenu != nullptr ? listMenu->GetMaterialData(color).nameEng : std::string();
        line += engine::Format(" ({0} {1})", color, nameEng);
    }
    line +=
        engine::Format(", icon = ({0}), frame = ({1})", tempIconTagValueSelected, tempFrameTagValueSelected);
    engine::Log::Info(line);
    // Looks once more for a messageMngRooms that was not found earlier, right before it is needed.
    PrepareReferences();
    if (messageMngRooms != nullptr)
        messageMngRooms->s_ProfileDataChanged(tempIconTagValueSelected, tempFrameTagValueSelected, colors);
}

// Status 2 means the changes were accepted and closes the panel. With 0 or 1 an error is shown and
// the panel stays open with the draft intact, so the player can try again. Other values are
// ignored.
void MRS_ProfilePnl::P_MsgApplyProfileChanges(std::uint8_t msgStatus) {
    if (msgStatus == 2) {
        if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, "Chenge_Applied", "", false);
        BackToMain_Confirm();
    } else if (msgStatus == 0 || msgStatus == 1) {
        if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, "Error", "", true);
    }
}

// Hides just the outer panel; the inner pages keep their state until Opening sets them again.
void MRS_ProfilePnl::DisableAllPnls() {
    if (mainProfile_Pnl != nullptr) mainProfile_Pnl->SetActive(false);
}

// ---- Tutorial ----

void MRS_ProfilePnl::CM_TutorialHelper_Edit1stMainMaterial_Clk() {
    tempSelectedMainMaterail = cm_Material1;
    CO_OpenOwnedColors();
}

// Chooses the third colour of the page on display, with the same ownership check and swap as a
// real click. On the first page with free colours 2, 3, 4, 5 that is colour 4.
void MRS_ProfilePnl::CM_TutorialHelper_OnOwned3rdMaterial_Clk() {
    if (co_ownedColors_GO.size() >= 3 && co_ownedColors_GO[2].holder != nullptr)
        CO_OnOwnedMaterial_Clk(*co_ownedColors_GO[2].holder);
}

// Opens the frames tab and adds the click sound, which PE_MainHeaderBtn_Clk does not play.
void MRS_ProfilePnl::PE_TutorialHelper_MainHeaderBtn_Clk() {
    Play("Click");
    PE_MainHeaderBtn_Clk(kFramesTab);
}
