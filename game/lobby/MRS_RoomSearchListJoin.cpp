/*
 * Turns a search result into a list of room entries and leads a picked entry through the join
 * panel to a join request. The room number travels as the name of a scene object: it is written
 * there as text when an entry or the join card is filled, and read back with ParseRoomNumber on a
 * press. RL_InitializeRoomListPnl must run first, because RJ_Initilizer finds the picked room in
 * the copy kept in RLJ_RoomsList. RJ_JoinClicked then relies on what RJ_Initilizer left in the
 * widgets, namely the card's name and whether the password field is visible.
 */
#include "game/lobby/MRS_RoomSearchListJoin.h"

#include <charconv>
#include <string>

#include "core/catalog/BoardLevelManager.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/lobby/GameCardCtrl.h"
#include "game/lobby/LayoutRefresh.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/lobby/RoomCardCtrl.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"

namespace {
// Accepts a text only if all of it is a decimal number from 0 to 65535. "512" gives 512, while "",
// "512a", "-1" and "70000" give no value.
std::optional<std::uint16_t> ParseRoomNumber(std::string_view text) {
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit without an error, so the end position has to be
    // checked too, or "512a" would pass as 512.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

void MRS_RoomSearchListJoin::OnCreate() {
    engine::Registry::Instance().Register(*this);
    if (audioMng == nullptr) audioMng = lobby::FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
    LobbyPanel::OnCreate();
}

void MRS_RoomSearchListJoin::OnDestroyed() {
    LobbyPanel::OnDestroyed();
    engine::Registry::Instance().Unregister(*this);
}

void MRS_RoomSearchListJoin::Play(std::string_view sound) {
    if (audioMng != nullptr) audioMng->Play(sound);
}

void MRS_RoomSearchListJoin::Waiting(bool on, float transparency) {
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(on, on, transparency, "empty");
}

void MRS_RoomSearchListJoin::DisableAllPnls() {
    if (RLJ_RoomList_JoinRoom_Pnl != nullptr) RLJ_RoomList_JoinRoom_Pnl->SetActive(false);
}

void MRS_RoomSearchListJoin::RL_InitializeRoomListPnl(const std::vector<Room>& rooms) {
    Waiting(true, 0.9f);
    // An empty result returns before anything is replaced, so the earlier list and its entries
    // stay as they were. The waiting overlay has to be lowered on this path as well.
    if (rooms.empty()) {
        if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, "No_Games_Found", "", true);
        Waiting(false, 0.9f);
        return;
    }
    // Kept as a copy because RJ_Initilizer searches it later, when an entry is pressed.
    RLJ_RoomsList = rooms;
    if (RL_RoomBtnHolder != nullptr) {
        // Works on a snapshot, so destroying entries cannot disturb the walk over the holder's
        // children.
        auto old = RL_RoomBtnHolder->Children().Snapshot();
        for (auto it = old.rbegin(); it != old.rend(); ++it) engine::Destroy(**it);
    }
    const BoardLevelManager boards;
    for (const Room& room : RLJ_RoomsList) {
        if (!roomEntryTemplate || RL_RoomBtnHolder == nullptr) break;
        RoomEntry entry = roomEntryTemplate(*RL_RoomBtnHolder);
        if (entry.entry == nullptr) continue;
        // The name is the entry's only link to its room; RL_OnBtnRoomClicked parses it, so it must
        // stay a plain number.
        entry.entry->name = std::to_string(room.ID);
        if (entry.gameCard != nullptr)
            entry.gameCard->SetData(boards.GetBoardData(room.boardShapeIndx), room.boardSizeIndx);
        if (entry.roomCard != nullptr) entry.roomCard->SetData(room);
        if (engine::SceneObject* join = entry.entry->Find("JoinBtn")) {
            if (auto* button = join->GetComponent<engine::Button>()) {
                // Drops handlers the template may have brought along, so one press makes one call.
                button->onClick.Clear();
                button->onClick.Subscribe([this] { RL_OnBtnRoomClicked(); });
            }
        }
    }
    // Hides a join panel left open from an earlier pick, so the new list starts without one.
    if (RJ_JoinRoom_Pnl != nullptr) RJ_JoinRoom_Pnl->SetActive(false);
    if (RLJ_RoomList_JoinRoom_Pnl != nullptr) {
        RLJ_RoomList_JoinRoom_Pnl->SetActive(true);
        lobby::RefreshLayouts(*RLJ_RoomList_JoinRoom_Pnl);
    }
    Waiting(false, 0.9f);
}

// The handler is not told which room was pressed. It takes the event system's current selection as
// the button and that button's parent as the entry, so JoinBtn must remain a direct child of the
// entry. No selection, no parent and a name that is not a number all end in the same error toast.
void MRS_RoomSearchListJoin::RL_OnBtnRoomClicked() {
    Play("Click");
    engine::SceneObject* pressed = nullptr;
    if (engine::EventSystem* events = engine::EventSystem::Find(GetEngine()))
        pressed = events->CurrentSelection();
    engine::SceneObject* entry = pressed != nullptr ? pressed->Parent() : nullptr;
    const std::optional<std::uint16_t> roomID =
        entry != nullptr ? ParseRoomNumber(entry->name) : std::nullopt;
    if (!roomID) {
        if (notificationMng != nullptr) notificationMng->Toast_Initiate(2.0f, "Error", "##:'RL-0011'", true);
        return;
    }
    RJ_Initilizer(*roomID);
}

void MRS_RoomSearchListJoin::RJ_Initilizer(std::uint16_t roomID) {
    const BoardLevelManager boards;
    for (const Room& room : RLJ_RoomsList) {
        if (room.ID != roomID) continue;
        if (RJ_txtPassword != nullptr) {
            // Clears what was typed for another room. The field is shown only for a nonzero
            // status, and RJ_JoinClicked treats its visibility as the sign that a password is
            // needed.
            RJ_txtPassword->SetText("");
            RJ_txtPassword->Object().SetActive(room.status != 0);
        }
        // RJ_JoinClicked reads the room number back from this name.
        if (RJ_GameRoomCardBtnUI != nullptr) RJ_GameRoomCardBtnUI->name = std::to_string(room.ID);
        if (RJ_GameCard != nullptr)
            RJ_GameCard->SetData(boards.GetBoardData(room.boardShapeIndx), room.boardSizeIndx);
        if (RJ_RoomCard != nullptr) RJ_RoomCard->SetData(room);
        break;
    }
    if (RJ_JoinRoom_Pnl != nullptr) RJ_JoinRoom_Pnl->SetActive(true);
}

void MRS_RoomSearchListJoin::RJ_JoinClicked() {
    Play("Click");
    // "0" is what the request carries when the password field is hidden or absent.
    std::string password = "0";
    if (RJ_txtPassword != nullptr && RJ_txtPassword->Object().ActiveSelf()) {
        if (RJ_txtPassword->GetText().empty()) {
            if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, "Enter_Password", "", true);
            return;
        }
        password = RJ_txtPassword->GetText();
    }
    const std::optional<std::uint16_t> roomID =
        RJ_GameRoomCardBtnUI != nullptr ? ParseRoomNumber(RJ_GameRoomCardBtnUI->name) : std::nullopt;
    if (!roomID) {
        if (notificationMng != nullptr) notificationMng->Toast_Initiate(2.0f, "Error", "##:'RJ-0011'", true);
        return;
    }
    // Raised only after the password and room number checks, since their early returns would
    // otherwise leave the overlay up.
    Waiting(true, 0.7f);
    if (messageMngRooms != nullptr) messageMngRooms->s_RoomJoin(*roomID, password);
}

// Closes only the join panel, so the list stays open for another pick; RL_ClkBack closes the list
// panel itself.
void MRS_RoomSearchListJoin::RJ_BackClicked() {
    Play("Click");
    if (RJ_JoinRoom_Pnl != nullptr) RJ_JoinRoom_Pnl->SetActive(false);
}

void MRS_RoomSearchListJoin::RL_ClkBack() {
    if (RLJ_RoomList_JoinRoom_Pnl != nullptr) RLJ_RoomList_JoinRoom_Pnl->SetActive(false);
}
