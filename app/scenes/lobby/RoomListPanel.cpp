// The rooms of a search as a scrolling list of room cards with a join button each, and the join
// panel over it: the chosen room's cards, the password of a private room, join and back.
#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/LangKey.h"
#include "game/lobby/MRS_RoomSearchListJoin.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Mirror;
using namespace scene_palette;

// Fixed size of an entry, while everything inside it is placed by fractions. The cards' area spans
// 0.02 to 0.78 of 640, about 486 wide, and the game card takes 0.36 of that, about 175.
constexpr glm::vec2 kEntrySize{640, 200};

// One list entry: the game card and room card under "GameRoomCard", the join button beside them.
MRS_RoomSearchListJoin::RoomEntry BuildEntry(SceneObject& holder) {
    // The join button gets no click handler here, and nothing in the returned struct is set to
    // point at it. The child name JoinBtn is what leads to it, so keep that name when changing the
    // layout.
    SceneObject& entry = holder.CreateChild("Room");
    ui_kit::Place(entry, {0.5f, 1.0f}, kEntrySize);
    lobby_ui::RoundFace(entry, kInkLight, false);
    SceneObject& cards = lobby_ui::Child(entry, "GameRoomCard", Mirror({{0.02f, 0.05f}, {0.78f, 0.95f}}));
    MRS_RoomSearchListJoin::RoomEntry built;
    built.entry = &entry;
    built.gameCard = &lobby_ui::GameCard(cards, "GameCard", Mirror({{0.0f, 0.0f}, {0.36f, 1.0f}}), kField);
    built.roomCard = &lobby_ui::RoomCard(cards, "RoomCard", Mirror({{0.38f, 0.0f}, {1.0f, 1.0f}}), kField);
    lobby_ui::TextButton(entry, "JoinBtn", Mirror({{0.8f, 0.3f}, {0.98f, 0.7f}}), kWarm, LangKey("Join"), 28,
                         nullptr);
    return built;
}

// Builds the join panel as a child of the list panel and stores its parts in the list. The click
// handlers hold the list by reference, so it must outlive these buttons. Areas that are symmetric
// about the middle are passed as they are; those that belong to one side go through Mirror.
void BuildJoinPanel(SceneObject& panel, MRS_RoomSearchListJoin& list) {
    SceneObject& join = lobby_ui::Panel(panel, "RJ_JoinRoom_Pnl", Color(0, 0, 0, 0.75f));
    list.RJ_JoinRoom_Pnl = &join;
    SceneObject& box = lobby_ui::Child(join, "Box", {{0.06f, 0.3f}, {0.94f, 0.72f}});
    lobby_ui::RoundFace(box, kInkLight);
    lobby_ui::Label(box, "Title", {{0.05f, 0.86f}, {0.95f, 0.98f}}, LangKey("Join_Room"), 38, kGold);
    SceneObject& card = lobby_ui::Child(box, "RJ_GameRoomCardBtnUI", {{0.04f, 0.4f}, {0.96f, 0.85f}});
    list.RJ_GameRoomCardBtnUI = &card;
    list.RJ_GameCard = &lobby_ui::GameCard(card, "GameCard", Mirror({{0.0f, 0.0f}, {0.36f, 1.0f}}), kField);
    list.RJ_RoomCard = &lobby_ui::RoomCard(card, "RoomCard", Mirror({{0.38f, 0.0f}, {1.0f, 1.0f}}), kField);
    list.RJ_txtPassword = &lobby_ui::Field(box, "RJ_txtPassword", {{0.15f, 0.23f}, {0.85f, 0.36f}},
                                           LangKey("Hint_RoomPass"), true);
    lobby_ui::TextButton(box, "btnJoin", Mirror({{0.06f, 0.04f}, {0.48f, 0.19f}}), kAccent, LangKey("Join"),
                         34, [&list] { list.RJ_JoinClicked(); });
    lobby_ui::TextButton(box, "btnBack", Mirror({{0.52f, 0.04f}, {0.94f, 0.19f}}), kField, LangKey("Back"),
                         34, [&list] { list.RJ_BackClicked(); });
    // The join panel has its own active state, apart from that of the list panel holding it, and
    // starts switched off.
    join.SetActive(false);
}

}  // namespace

// Fills the fields of lobby.list with pointers into the new objects, and the handlers refer back
// to it, so lobby must stay in place for as long as the canvas is used.
void BuildRoomListPanel(SceneObject& canvas, LobbyComponents& lobby) {
    MRS_RoomSearchListJoin& list = lobby.list;
    SceneObject& panel = lobby_ui::Panel(canvas, "RLJ_RoomList_JoinRoom_Pnl", kInk);
    list.RLJ_RoomList_JoinRoom_Pnl = &panel;
    lobby_ui::Label(panel, "Title", {{0.1f, 0.85f}, {0.9f, 0.93f}}, LangKey("Rooms_Found"), 44, kGold);

    SceneObject& scrollObject = lobby_ui::Child(panel, "Scroll View", {{0.05f, 0.249f}, {0.95f, 0.811f}});
    SceneObject& content = lobby_ui::ScrollColumn(scrollObject, "RL_RoomBtnHolder", 14, 6);
    list.RL_RoomBtnHolder = &content;
    // Only the recipe is stored and no entry is made yet. Each call adds a new "Room" child to the
    // holder it is given. The lambda captures nothing, so it can run long after this function has
    // returned.
    list.roomEntryTemplate = [](SceneObject& holder) { return BuildEntry(holder); };

    lobby_ui::TextButton(panel, "btnBack", {{0.25f, 0.14f}, {0.75f, 0.215f}}, kField, LangKey("Back"), 36,
                         [&list] { list.RL_ClkBack(); });
    BuildJoinPanel(panel, list);
    panel.SetActive(false);
}
