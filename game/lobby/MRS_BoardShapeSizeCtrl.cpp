/*
 * Drives the panel where a board shape and size are chosen, either to search for rooms or to hand
 * the choice to a callback. Choices cascade: a header filters the shapes, the first shape is then
 * selected, which refills the sizes and selects the first of those. The selection has no fields of
 * its own; it lives in button names, face colours and sprites, and the Chosen methods read it back
 * from there. InitializeBoardShapeSizePnl must run first to set the mode and the callback.
 */
#include "game/lobby/MRS_BoardShapeSizeCtrl.h"

#include <charconv>

#include "core/catalog/BoardLevelManager.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/BoardShapeIconCtrl.h"
#include "game/lobby/LayoutRefresh.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/LandsShapesCtrl.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/state/User.h"

namespace {

// Accepts the text only if the whole of it is a number that fits T. "12" gives 12, while "2D_Btn"
// stops at the D, "300" is too large for a std::uint8_t and an empty name has no digits, so these
// give the fallback.
template <typename T>
T ParseName(std::string_view text, T fallback) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > std::numeric_limits<T>::max())
        return fallback;
    return static_cast<T>(value);
}

}  // namespace

void MRS_BoardShapeSizeCtrl::OnCreate() {
    engine::Registry::Instance().Register(*this);
    if (audioMng == nullptr) audioMng = lobby::FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
    LobbyPanel::OnCreate();
}

void MRS_BoardShapeSizeCtrl::OnDestroyed() {
    // Unwinds OnCreate in reverse order.
    LobbyPanel::OnDestroyed();
    engine::Registry::Instance().Unregister(*this);
}

void MRS_BoardShapeSizeCtrl::Play(std::string_view sound) {
    if (audioMng != nullptr) audioMng->Play(sound);
}

// The click handlers receive no argument, so the pressed button is taken from the event system's
// current selection. Without one the name is empty, which matches no header and parses as shape or
// size 0.
std::string MRS_BoardShapeSizeCtrl::PressedName() const {
    engine::EventSystem* events = engine::EventSystem::Find(GetEngine());
    engine::SceneObject* pressed = events != nullptr ? events->CurrentSelection() : nullptr;
    return pressed != nullptr ? pressed->name : std::string();
}

void MRS_BoardShapeSizeCtrl::DisableAllPnls() {
    if (boardShapeSize_Pnl != nullptr) boardShapeSize_Pnl->SetActive(false);
}

void MRS_BoardShapeSizeCtrl::InitializeBoardShapeSizePnl(ShapeSizeCallBack callBack, bool isSearchMode) {
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(true, true, 0.9f, "empty");
    // The mode must be set before UpdateMainHeaderSelection below, which uses it to decide whether
    // the first slot offers any shape.
    isSearch = isSearchMode;
    gameShapeSizeTagsCallBack = std::move(callBack);
    if (saveSearchBtn_txt != nullptr) saveSearchBtn_txt->SetText(isSearch ? "Search" : "Save");
    UpdateMainHeaderSelection("All_Btn");
    if (boardShapeSize_Pnl != nullptr) {
        boardShapeSize_Pnl->SetActive(true);
        lobby::RefreshLayouts(*boardShapeSize_Pnl);
    }
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

void MRS_BoardShapeSizeCtrl::MainHeaderBtn_Clk() {
    Play("Click");
    UpdateMainHeaderSelection(PressedName());
}

void MRS_BoardShapeSizeCtrl::ShapeBtn_Clk() {
    Play("Click");
    SelectBoardShape(PressedName());
}

void MRS_BoardShapeSizeCtrl::SizeBtn_Clk() {
    Play("Click");
    SelectBoardSize(PressedName());
}

// Reuses a fixed pool of shape buttons: renames them to the shape values that pass the filter,
// hides the rest and selects the first. Shapes beyond the pool's length are not shown.
void MRS_BoardShapeSizeCtrl::UpdateMainHeaderSelection(std::string_view name) {
    for (engine::Image* header : mainBtnUIList_img) {
        if (header != nullptr)
            header->sprite = header->Object().name == name ? mainBtn_Selected : mainBtn_Unselecetd;
    }
    // Any name other than the two dimension buttons gives 0, which lets shapes of every dimension
    // through.
    const std::uint8_t dimension = name == "2D_Btn" ? 2 : name == "3D_Btn" ? 3 : 0;
    const BoardLevelManager boards;
    std::vector<std::uint16_t> shapes;
    for (const auto& member : boards.Members()) {
        if (dimension == 0 || boards.GetBoardDimention(member.value) == dimension)
            shapes.push_back(member.value);
    }

    std::size_t slot = 0;
    // Search mode gives the first slot to the any-shape entry, so real shapes start at slot 1
    // instead of 0.
    if (isSearch && !boardShapeUIList.empty()) {
        ShapeButton& any = boardShapeUIList[slot++];
        if (any.button != nullptr) {
            any.button->name = std::to_string(BoardLevelManager::ShapeAllSearch);
            if (any.icon != nullptr) any.icon->SetImage("AnyAll");
            if (any.landsShapes != nullptr) any.landsShapes->SetLandsShape(BoardLevelManager::ShapeAllSearch);
            if (engine::SceneObject* lock = any.button->Find("Lock_img")) lock->SetActive(false);
            any.button->SetActive(true);
        }
    }
    for (const std::uint16_t shape : shapes) {
        if (slot >= boardShapeUIList.size()) break;
        ShapeButton& entry = boardShapeUIList[slot++];
        if (entry.button == nullptr) continue;
        entry.button->name = std::to_string(shape);
        if (entry.icon != nullptr) entry.icon->SetImage(boards.GetTagNameByValue(shape));
        if (entry.landsShapes != nullptr) entry.landsShapes->SetLandsShape(shape);
        if (engine::SceneObject* lock = entry.button->Find("Lock_img")) {
            // The lock is only a mark; the button is not disabled here, and the level is dealt
            // with when the choice is saved.
            lock->SetActive(User::xp_lv.level < boards.GetBoardLevelToBeAvailable(shape));
        }
        entry.button->SetActive(true);
    }
    // Hiding the tail clears buttons left over from a longer list. The selection loops stop at the
    // first inactive button, so the active ones must stay together at the front.
    for (; slot < boardShapeUIList.size(); ++slot) {
        if (boardShapeUIList[slot].button != nullptr) boardShapeUIList[slot].button->SetActive(false);
    }
    if (!boardShapeUIList.empty() && boardShapeUIList.front().button != nullptr) {
        SelectBoardShape(boardShapeUIList.front().button->name);
    }
    if (boardShapeSize_Pnl != nullptr) lobby::RefreshLayouts(*boardShapeSize_Pnl);
}

// Marks the named shape by colour, then rebuilds the size buttons for it. The name is the decimal
// shape value written by UpdateMainHeaderSelection.
void MRS_BoardShapeSizeCtrl::SelectBoardShape(std::string_view name) {
    for (ShapeButton& entry : boardShapeUIList) {
        if (entry.button == nullptr || !entry.button->ActiveSelf()) break;
        if (entry.face != nullptr)
            entry.face->color = entry.button->name == name ? clrSelected : clrNotSelected;
    }
    const std::uint16_t shape = ParseName<std::uint16_t>(name, 0);
    const bool anyShape = shape == BoardLevelManager::ShapeAllSearch;
    const BoardLevelManager boards;
    // The any-shape choice has no size list of its own, so only the any-size entry appears for it.
    const std::vector<std::uint16_t> sizes =
        anyShape ? std::vector<std::uint16_t>{} : boards.GetBoardSizes(shape);

    std::size_t slot = 0;
    if ((isSearch || anyShape) && !boardSizeUIList.empty()) {
        SizeButton& any = boardSizeUIList[slot++];
        if (any.button != nullptr) {
            any.button->name = std::to_string(BoardLevelManager::SizeAllSearchIndx);
            if (any.txt != nullptr) any.txt->SetText("Any_QMark");
            any.button->SetActive(true);
        }
    }
    for (std::size_t i = 0; i < sizes.size() && slot < boardSizeUIList.size(); ++i) {
        SizeButton& entry = boardSizeUIList[slot++];
        if (entry.button == nullptr) continue;
        // The name holds the index into the shape's size list, and the label holds the size. For
        // sizes 8 and 10 in search mode, slots 1 and 2 are named "0" and "1" but show 8 and 10.
        entry.button->name = std::to_string(i);
        if (entry.txt != nullptr) entry.txt->SetText("empty", std::to_string(sizes[i]));
        entry.button->SetActive(true);
    }
    for (; slot < boardSizeUIList.size(); ++slot) {
        if (boardSizeUIList[slot].button != nullptr) boardSizeUIList[slot].button->SetActive(false);
    }
    // Must follow the renaming above, since the selection is matched by the new names.
    if (!boardSizeUIList.empty() && boardSizeUIList.front().button != nullptr) {
        SelectBoardSize(boardSizeUIList.front().button->name);
    }
}

// The sprite set here is the only record of the chosen size; ChosenSize compares against it.
void MRS_BoardShapeSizeCtrl::SelectBoardSize(std::string_view name) {
    for (SizeButton& entry : boardSizeUIList) {
        if (entry.button == nullptr || !entry.button->ActiveSelf()) break;
        if (entry.face != nullptr)
            entry.face->sprite = entry.button->name == name ? sizeBtn_Selected : sizeBtn_Unselected;
    }
}

// Finds the shape by its face colour, so clrSelected must differ from clrNotSelected, or the first
// active button with a face would be taken. When no face matches, the first button's shape is
// used, and 0 if there is none.
std::uint16_t MRS_BoardShapeSizeCtrl::ChosenShape() const {
    for (const ShapeButton& entry : boardShapeUIList) {
        if (entry.button != nullptr && entry.button->ActiveSelf() && entry.face != nullptr &&
            entry.face->color == clrSelected) {
            return ParseName<std::uint16_t>(entry.button->name, 0);
        }
    }
    if (!boardShapeUIList.empty() && boardShapeUIList.front().button != nullptr) {
        return ParseName<std::uint16_t>(boardShapeUIList.front().button->name, 0);
    }
    return 0;
}

// Returns an index into the shape's sizes, or the any-size value, not the size itself. It falls
// back to the first button in the same way as ChosenShape.
std::uint8_t MRS_BoardShapeSizeCtrl::ChosenSize() const {
    for (const SizeButton& entry : boardSizeUIList) {
        if (entry.button != nullptr && entry.button->ActiveSelf() && entry.face != nullptr &&
            entry.face->sprite == sizeBtn_Selected) {
            return ParseName<std::uint8_t>(entry.button->name, 0);
        }
    }
    if (!boardSizeUIList.empty() && boardSizeUIList.front().button != nullptr) {
        return ParseName<std::uint8_t>(boardSizeUIList.front().button->name, 0);
    }
    return 0;
}

// Reads the dimension back from the header showing the selected sprite; 0 means no restriction.
std::uint8_t MRS_BoardShapeSizeCtrl::ChosenDimension() const {
    std::uint8_t dimension = 0;
    for (const engine::Image* header : mainBtnUIList_img) {
        if (header == nullptr || !(header->sprite == mainBtn_Selected)) continue;
        const std::string& name = header->Object().name;
        dimension = name == "2D_Btn" ? 2 : name == "3D_Btn" ? 3 : 0;
    }
    return dimension;
}

std::string MRS_BoardShapeSizeCtrl::AdsPointsSentence(std::uint8_t languageTag, std::uint8_t unlockLevel,
                                                      std::uint8_t adsPoints, std::uint8_t required) {
    // std::uint8_t is usually a character type, so widening makes the values format as numbers.
    // Level 5, 3 points and 2 required read "level (5)", "You have (3)" and "(2) required".
    const unsigned level = unlockLevel;
    const unsigned points = adsPoints;
    const unsigned need = required;
    if (languageTag == 1) {
        return engine::Format("Selected board will be available on level ({0}). ", level) +
               engine::Format("You have ({0}) Ads-points and ", points) +
               engine::Format("({0}) required to play this board.", need);
    }
    if (languageTag == 0) {
        return engine::Format("اللوح الذي اخترته سيكون متاح عند المستوى({0})", level) +
               engine::Format(" أنت تمتلك({0}) ", points) + "نقاط-الاعلانات وتحتاج" +
               engine::Format(" ({0})لتلعب هذه المرحلة", need);
    }
    return "Error: BSSC-011";
}

// In search mode this sends the request and leaves the panel open. Otherwise the choice goes to
// the callback, either directly or after a popup when Ads-points are required.
void MRS_BoardShapeSizeCtrl::SaveSearchBtn_Clk() {
    Play("Click");
    const BoardLevelManager boards;
    const std::uint16_t shape = ChosenShape();
    if (isSearch) {
        const bool anyShape = shape == BoardLevelManager::ShapeAllSearch;
        // A specific shape fixes its own dimension; the header is consulted only for the any-shape
        // choice, which has none.
        const std::uint8_t dimension = anyShape ? ChosenDimension() : boards.GetBoardDimention(shape);
        if (messageMngRooms != nullptr) messageMngRooms->s_RoomSearch(shape, ChosenSize(), dimension);
        return;
    }
    if (!gameShapeSizeTagsCallBack) {
        if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, "Error", ": MRS-0011", true);
        return;
    }
    const std::uint8_t unlock = boards.GetBoardLevelToBeAvailable(shape);
    const std::uint8_t required = BoardLevelManager::GetAdsPointRequiredToPlay(User::xp_lv.level, unlock);
    // Nothing to pay means no popup, and the choice is confirmed at once.
    if (required == 0) {
        ConfirmPlay();
        return;
    }
    if (notificationMng == nullptr) return;
    const std::string sentence =
        AdsPointsSentence(LanguagesManager::Instance().LanguageCurrentTag, unlock, User::adsPoints, required);
    notificationMng->Popup_InitiateAdvance(true, "empty", sentence, true, "Back", "", nullptr,
                                           User::adsPoints > required, "Continue", "",
                                           [this] { ConfirmPlay(); });
}

// Reads the selection at the moment of confirming, not when the popup opened. The callback runs
// before the panel is hidden and stays stored until the next InitializeBoardShapeSizePnl replaces
// it.
void MRS_BoardShapeSizeCtrl::ConfirmPlay() {
    if (gameShapeSizeTagsCallBack) gameShapeSizeTagsCallBack(ChosenShape(), ChosenSize());
    if (boardShapeSize_Pnl != nullptr) boardShapeSize_Pnl->SetActive(false);
}

// Closes without calling the callback, so the caller gets no choice.
void MRS_BoardShapeSizeCtrl::Back_Clk() {
    if (boardShapeSize_Pnl != nullptr) boardShapeSize_Pnl->SetActive(false);
}
