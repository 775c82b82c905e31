/*
 * Runs the gift button through a request and display cycle. The first frame asks for the gift
 * count, and a press with the panel closed asks for the gifts themselves. StartShowGifts then
 * starts a routine that fills the grid over several frames and leaves an action behind. A press
 * with the panel open closes it and runs that action. Whether giftPnl is active is the state that
 * decides what a press means.
 */
#include "game/lobby/GiftCtrl.h"

#include <cmath>

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/GiftUI.h"
#include "game/lobby/LayoutRefresh.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/state/User.h"

namespace {
float WidthOf(engine::SceneObject* object) {
    if (object == nullptr) return 0.0f;
    auto* rect = object->GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->Size().x : 0.0f;
}
}  // namespace

void GiftCtrl::OnCreate() {
    engine::Registry::Instance().Register(*this);
    if (audioMng == nullptr) audioMng = lobby::FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
}

void GiftCtrl::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

// Begins with zero gifts and a disabled button. Guests and the tutorial scene stop there, without
// asking for the count.
void GiftCtrl::OnFirstFrame() {
    UpdateBtnGift(0);
    auto* lobbyMng = lobby::FindRegistered<MainRoomSceneMng>();
    if (lobbyMng != nullptr && lobbyMng->IsTutorialScene()) return;
    if (User::isGuest) return;
    if (auto* messages = lobby::FindRegistered<MessageMngRooms>()) messages->s_GiftNum();
}

void GiftCtrl::SetGiftQuanText(std::uint8_t giftsQuan) {
    if (giftsQuan_txt != nullptr) giftsQuan_txt->SetText("empty", std::to_string(giftsQuan));
}

void GiftCtrl::UpdateBtnGift(std::uint8_t GiftsNum) {
    if (auto* button = Object().GetComponent<engine::Button>()) button->interactable = GiftsNum != 0;
    SetGiftQuanText(GiftsNum);
}

// The waiting overlay raised on the request path is taken down at the end of ShowGifts.
void GiftCtrl::Clk_btnGift() {
    if (audioMng != nullptr) audioMng->Play("Click");
    if (giftPnl != nullptr && giftPnl->ActiveSelf()) {
        giftPnl->SetActive(false);
        UpdateBtnGift(0);
        if (methodToCallWhenClickReceive) {
            // The action is moved out and the field cleared before the call, so the action runs
            // once and may itself store a new one without it being wiped afterwards.
            auto action = std::move(methodToCallWhenClickReceive);
            methodToCallWhenClickReceive = nullptr;
            action();
        }
        return;
    }
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(true, true, 0.9f, "empty");
    if (auto* messages = lobby::FindRegistered<MessageMngRooms>()) messages->s_GiftArray();
}

void GiftCtrl::StartShowGifts(std::vector<std::string> gFrom, std::vector<std::uint8_t> gType,
                              std::vector<std::uint16_t> gKeyQuan, std::function<void()> methodToCall) {
    StartRoutine(ShowGifts(std::move(gFrom), std::move(gType), std::move(gKeyQuan), std::move(methodToCall)));
}

// Parameters are taken by value because the routine suspends between entries and must own its data
// across frames.
engine::Routine GiftCtrl::ShowGifts(std::vector<std::string> gFrom, std::vector<std::uint8_t> gType,
                                    std::vector<std::uint16_t> gKeyQuan, std::function<void()> methodToCall) {
    ArrangeSize(3);
    if (giftPnl != nullptr) giftPnl->SetActive(true);
    if (pnlContentHolder != nullptr) {
        // Iterates a snapshot, so that destroying children cannot disturb the list being walked.
        for (engine::SceneObject* old : pnlContentHolder->Children().Snapshot()) engine::Destroy(*old);
    }
    // The three lists are parallel; the shortest sets the count, so no index runs past any of
    // them.
    const std::size_t count = std::min({gFrom.size(), gType.size(), gKeyQuan.size()});
    for (std::size_t i = 0; i < count; ++i) {
        if (!giftEntryTemplate || pnlContentHolder == nullptr) break;
        // Held through a handle because the entry may be destroyed while the routine waits for the
        // end of the frame; Get() is checked before it is used.
        engine::Handle<GiftUI> entry(giftEntryTemplate(*pnlContentHolder));
        co_await engine::EndOfFrame{};
        if (GiftUI* ui = entry.Get()) {
            // A gift kind beyond winImage gets an empty sprite handle, and the entry still shows
            // its source and quantity.
            const engine::SpriteHandle picture =
                gType[i] < winImage.size() ? winImage[gType[i]] : engine::SpriteHandle{};
            ui->InitializeGiftUI(picture, gFrom[i], std::to_string(gKeyQuan[i]));
        }
    }
    if (giftPnl != nullptr) lobby::RefreshLayouts(*giftPnl);
    methodToCallWhenClickReceive = std::move(methodToCall);
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.7f, "empty");
}

void GiftCtrl::ArrangeSize(int cellsNumInRow) {
    const float scrollWidth = WidthOf(ScrollView);
    const float verticalWidth = WidthOf(verticalPar);
    const float width = scrollWidth - verticalWidth;
    const float n = static_cast<float>(cellsNumInRow);
    // Dividing by n + 0.5 reserves half a cell for gaps. For width 700 and 3 columns, cell =
    // floor(700 / 3.5) = 200 and gap = floor(100 / 4.5) = 22. Three cells, two spacings and two
    // paddings take 688, which fits in the row.
    const float cell = std::floor(width / (n + 0.5f));
    const float gap = std::floor((width - cell * n) / (n + 1.5f));
    engine::Log::Info(engine::Format("GiftCtrl: scroll width = {0}, panel width = {1}", scrollWidth, width));
    engine::Log::Info(engine::Format("GiftCtrl: vert width = {0}", verticalWidth));
    engine::Log::Info(engine::Format("GiftCtrl: size = {0} and spacing = {1}", cell, gap));
    if (gridLayoutGroup == nullptr) return;
    gridLayoutGroup->columnCount = cellsNumInRow;
    gridLayoutGroup->cellSize = {cell, cell};
    gridLayoutGroup->padding = {gap, gap, gap, gap};
    gridLayoutGroup->spacing = {gap, gap};
}
