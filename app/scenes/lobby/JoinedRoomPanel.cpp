// The joined-room panel: the room's game card and room card with the share button, four player
// slots, and the start and leave buttons.
#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/i18n/LangKey.h"
#include "game/lobby/LobbyPictures.h"
#include "game/lobby/MRS_RoomMainJoined.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;
using lobby_ui::Mirror;
using namespace scene_palette;

// Lays the player slots out in a grid of two columns and writes the widget pointers of each into
// the matching element of playersUIList.
void BuildSlots(SceneObject& panel, MRS_RoomMainJoined& joined) {
    SceneObject& players = lobby_ui::Child(panel, "PlayersPnl", {{0.09f, 0.185f}, {0.91f, 0.551f}});
    lobby_ui::RoundFace(players, kInkLight, false);
    lobby_ui::Label(players, "Label", {{0.05f, 0.9f}, {0.95f, 0.985f}}, LangKey("Players"), 28, kMuted);
    for (std::size_t i = 0; i < MRS_RoomMainJoined::kSlots; ++i) {
        // The index gives the column from its remainder and the row from its quotient. For i = 3
        // both are 1, so the slot covers x 0.515 to 0.97 and y 0.02 to 0.44, and mirroring moves
        // it to x 0.03 to 0.485. A fifth slot would start at y -0.42, below the panel, so raising
        // kSlots needs new fractions.
        const float column = static_cast<float>(i % 2);
        const float row = static_cast<float>(i / 2);
        const Area area = Mirror({{0.03f + 0.485f * column, 0.46f - 0.44f * row},
                                  {0.485f + 0.485f * column, 0.88f - 0.44f * row}});
        SceneObject& slot = lobby_ui::Child(players, "Slot" + std::to_string(i + 1), area);
        lobby_ui::RoundFace(slot, kField, false);
        // Taken by reference so that the assignments below land in the joined-room component and
        // not in a copy.
        MRS_RoomMainJoined::PlayerSlot& entry = joined.playersUIList[i];
        entry.slot = &slot;
        entry.profileIconFrameLv =
            &lobby_ui::Badge(slot, "ProfileIconFrameLv", {{0.27f, 0.32f}, {0.73f, 0.94f}});
        entry.playerName =
            &lobby_ui::NamePlate(slot, "PlayerName", {{0.04f, 0.03f}, {0.96f, 0.24f}}, 28, Color::White());
        // A slot starts hidden, with its badge and name plate already bound, and has to be
        // activated to show a player.
        slot.SetActive(false);
    }
}

}  // namespace

// Builds the panel around the joined-room component, which receives the pointers and the button
// presses. It is captured by reference in the handlers and must outlive them.
void BuildJoinedRoomPanel(SceneObject& canvas, LobbyComponents& lobby) {
    MRS_RoomMainJoined& joined = lobby.joined;
    SceneObject& panel = lobby_ui::Panel(canvas, "RoomMainJoined_Pnl", kInk);
    joined.RoomMainJoined_Pnl = &panel;
    lobby_ui::Label(panel, "Title", {{0.1f, 0.9f}, {0.9f, 0.97f}}, LangKey("Room"), 44, kGold);
    lobby_ui::Label(panel, "Waiting", {{0.1f, 0.855f}, {0.9f, 0.895f}}, LangKey("Waiting_Players"), 24,
                    kMuted);
    // Both card areas are fractions of this strip. The room card reaches 0.7 of its height, which
    // is 0.59 + 0.7 * 0.25 = 0.765 of the panel.
    SceneObject& cards = lobby_ui::Child(panel, "RoomCards", {{0.13f, 0.59f}, {0.87f, 0.84f}});
    joined.gameCardCtrl =
        &lobby_ui::GameCard(cards, "GameCard", Mirror({{0.0f, 0.0f}, {0.46f, 1.0f}}), kInkLight);
    joined.roomCardCtrl =
        &lobby_ui::RoomCard(cards, "RoomCard", Mirror({{0.5f, 0.0f}, {1.0f, 0.7f}}), kInkLight);
    // The share button belongs to the panel, not to the card strip, so its area uses panel
    // fractions. It starts at 0.775, just above the room card's top at 0.765; moving the cards
    // means moving it too.
    SceneObject& share = lobby_ui::Child(panel, "btnShareRoomID", Mirror({{0.49f, 0.775f}, {0.85f, 0.812f}}));
    lobby_ui::RoundFace(share, kAccent).sprite = LobbyPictures::Get("Card_Pill");
    // The button is assembled by hand because it holds an icon and a caption side by side, which
    // neither TextButton nor IconButton lays out.
    share.AddComponent<engine::Button>().onClick.Subscribe([&joined] { joined.ClkShareRoomID(); });
    // The icon lies on top of the button, so it is taken out of press detection and the press
    // reaches the button.
    lobby_ui::Picture(share, "Icon", Mirror({{0.04f, 0.05f}, {0.2f, 0.95f}}), "Icon_Share").raycastTarget =
        false;
    lobby_ui::Label(share, "Txt", Mirror({{0.22f, 0.0f}, {0.96f, 1.0f}}), LangKey("Share"), 24,
                    Color::White());
    BuildSlots(panel, joined);
    lobby_ui::TextButton(panel, "btnStartGame", Mirror({{0.11f, 0.069f}, {0.49f, 0.134f}}), kAccent,
                         LangKey("Start_Game"), 36, [&joined] { joined.StartGame_Clk(); });
    lobby_ui::TextButton(panel, "btnLeaveRoom", Mirror({{0.51f, 0.069f}, {0.89f, 0.134f}}), kWarm,
                         LangKey("Leave_Room"), 36, [&joined] { joined.BackOrLeave_Clk(); });
    // The panel is built hidden and is shown through the stored RoomMainJoined_Pnl pointer.
    panel.SetActive(false);
}
