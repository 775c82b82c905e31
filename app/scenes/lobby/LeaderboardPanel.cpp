// The leaderboard: back and the ranking's date at the top, the three season tabs, and ten rows
// (medal and rank, icon in its frame with the level, name, XP and the gift of the place).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/SceneObject.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/i18n/LangKey.h"
#include "game/lobby/LobbyPictures.h"
#include "game/profile/MRS_Leaderboard.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;
using lobby_ui::Mirror;
using namespace scene_palette;

// A round medal: a disc with a lighter ring; `alpha` 0 leaves the picture empty.
engine::SpriteHandle Medal(const std::string& name, Color colour, float alpha) {
    // The picture is computed pixel by pixel from the distance to the centre, then registered
    // under the given name.
    constexpr int kSize = 64;
    engine::Picture picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel indexes run from 0 to 63, so their midpoint is 31.5. Using 32 would push the
            // disc half a pixel off centre.
            const float dx = static_cast<float>(x) - 31.5f;
            const float dy = static_cast<float>(y) - 31.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Coverage is full up to a distance of 30 and falls to zero at 31, which smooths the
            // rim. At 30.5 it is 0.5, so that pixel is half transparent.
            const float cover = std::clamp(31.0f - d, 0.0f, 1.0f);
            // Three bands by distance: full brightness beyond 24 for the ring, 0.7 between 21 and
            // 24 for a dark groove, and 0.88 inside for the face.
            const float light = d > 24.0f ? 1.0f : (d > 21.0f ? 0.7f : 0.88f);
            std::uint8_t* pixel = picture.Pixel(x, y);
            pixel[0] = static_cast<std::uint8_t>(std::min(255.0f, colour.r * 255.0f * light));
            pixel[1] = static_cast<std::uint8_t>(std::min(255.0f, colour.g * 255.0f * light));
            pixel[2] = static_cast<std::uint8_t>(std::min(255.0f, colour.b * 255.0f * light));
            // Opacity is the coverage scaled by `alpha`. The product is not clamped, so `alpha`
            // has to stay within 0 to 1 to fit a byte.
            pixel[3] = static_cast<std::uint8_t>(255.0f * cover * alpha);
        }
    }
    return engine::ImageLibrary::Shared().Register(name, std::move(picture));
}

// A row background: a flat colour with a brighter edge on the start side.
engine::SpriteHandle RowFace(const std::string& name, Color colour) {
    // A few pixels are enough because the picture has no detail beyond one bright column. That
    // column is a sixteenth of the width, so it widens when the picture is stretched over a row.
    engine::Picture picture(16, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* pixel = picture.Pixel(x, y);
            // The edge is 1.6 times brighter, so a channel of 92 becomes 147. A channel of 200
            // would give 320, and the limit of 255 below keeps the byte conversion in range.
            const float light = x == 0 ? 1.6f : 1.0f;
            pixel[0] = static_cast<std::uint8_t>(std::min(255.0f, colour.r * 255.0f * light));
            pixel[1] = static_cast<std::uint8_t>(std::min(255.0f, colour.g * 255.0f * light));
            pixel[2] = static_cast<std::uint8_t>(std::min(255.0f, colour.b * 255.0f * light));
            pixel[3] = 255;
        }
    }
    return engine::ImageLibrary::Shared().Register(name, std::move(picture));
}

// Builds one ranking row and returns the row object alone. The label setters and badge are not
// stored, so the parts are reachable only as children of the row, which makes their names and
// nesting part of the contract with the code that fills them.
SceneObject& BuildRow(SceneObject& parent, int index, Area area) {
    SceneObject& row = lobby_ui::Child(parent, "Player" + std::to_string(index + 1), area);
    ui_kit::AddImage(row, Color::White());
    // The medal and the rank number share one area, with the number created after the medal it
    // belongs on.
    SceneObject& medal = lobby_ui::Child(row, "MedalCrownImg", Mirror({{0.01f, 0.1f}, {0.1f, 0.9f}}));
    ui_kit::AddImage(medal, Color::White());
    lobby_ui::Label(row, "Order_txt", Mirror({{0.01f, 0.1f}, {0.1f, 0.9f}}), "empty", 30, kInk);
    lobby_ui::Badge(row, "ProfileIconFrameLv", Mirror({{0.11f, 0.03f}, {0.23f, 0.97f}}));
    lobby_ui::NamePlate(row, "PlayerName", Mirror({{0.25f, 0.5f}, {0.7f, 0.95f}}), 28, Color::White(),
                        engine::Alignment::MiddleLeft);
    SceneObject& xp = lobby_ui::Child(row, "XP", Mirror({{0.25f, 0.05f}, {0.7f, 0.5f}}));
    lobby_ui::Label(xp, "Txt", {{0, 0}, {1, 1}}, "empty", 24, kMuted, engine::Alignment::MiddleLeft);
    SceneObject& gift = lobby_ui::Child(row, "Gift", Mirror({{0.72f, 0.12f}, {0.98f, 0.88f}}));
    lobby_ui::RoundFace(gift, Color(0, 0, 0, 0.3f), false).sprite = LobbyPictures::Get("Card_Pill");
    lobby_ui::Picture(gift, "Img", Mirror({{0.04f, 0.1f}, {0.34f, 0.9f}}), "Icon_Gift").raycastTarget = false;
    lobby_ui::Label(gift, "Txt", Mirror({{0.36f, 0.0f}, {0.96f, 1.0f}}), "empty", 26, kGold);
    return row;
}

}  // namespace

// Builds the whole leaderboard up front: tabs, the pictures to choose from and ten rows with
// placeholder text. The board component keeps the pointers and is captured by reference in the
// button handlers, so it must outlive them.
void BuildLeaderboardPanel(SceneObject& canvas, LobbyComponents& lobby, MRS_Leaderboard& board) {
    board.messageMngRooms = &lobby.messages;
    SceneObject& panel = lobby_ui::Panel(canvas, "mainLeaderboard_Pnl", kInk);
    board.mainLeaderboard_Pnl = &panel;
    lobby_ui::PanelTop(panel, 0.9f, LangKey("Leaderboard"), {{0.2f, 0.915f}, {0.7f, 0.98f}},
                       [&board] { board.BackToMain_Clk(); });
    board.LB_txtDate =
        &lobby_ui::Label(panel, "LB_txtDate", {{0.7f, 0.915f}, {0.97f, 0.98f}}, "empty", 24, kMuted);

    const std::array<lobby_ui::TabEntry, 3> kTabs{
        {{"CurrentSeason_Btn", "Current_Season", {{0.02f, 0.83f}, {0.34f, 0.88f}}},
         {"AllSeason_Btn", "All_Seasons", {{0.35f, 0.83f}, {0.66f, 0.88f}}},
         {"PrevSeason_Btn", "Prev_Season", {{0.66f, 0.83f}, {0.98f, 0.88f}}}}};
    SceneObject& tabsFace = lobby_ui::Child(panel, "TabsFace", {{0.02f, 0.83f}, {0.98f, 0.88f}});
    lobby_ui::RoundFace(tabsFace, kField, false);
    for (const lobby_ui::TabEntry& tab : kTabs) {
        // The name is copied into a string because the click handler outlives this function, while
        // kTabs and the `tab` reference do not. The board receives this name and can tell from it
        // which tab was pressed.
        const std::string name = tab.name;
        SceneObject& object = lobby_ui::Child(panel, name, tab.area);
        // The chosen tab is drawn opaque, the others fully transparent.
        engine::Image& face = lobby_ui::RoundFace(object, Color::White());
        face.color = Color(1, 1, 1, 0);
        // The coloured face is slightly smaller than the white one behind it, so an opaque white
        // face shows as a thin border around the chosen tab.
        SceneObject& tint = lobby_ui::Child(object, "Face", {{0.02f, 0.06f}, {0.98f, 0.94f}});
        lobby_ui::RoundFace(tint, kAccent, false);
        object.AddComponent<engine::Button>().onClick.Subscribe(
            [&board, name] { board.MainHeaderTitles_Clk(name); });
        lobby_ui::Label(object, "Txt", {{0.03f, 0.05f}, {0.97f, 0.95f}}, LangKey(tab.key), 28,
                        Color::White());
        // The faces are stored in the order of kTabs, so index 0 is the current season, 1 all
        // seasons and 2 the previous one. Reordering the table changes these indexes.
        board.mainHeaderBtns.push_back(&face);
    }

    // Both picture lists follow the places: first, second, third, then one entry for the remaining
    // places. They have to keep the same order and length to be picked by the same index.
    board.medalCrownImgs = {Medal("Medal_Gold", kGold, 1),
                            Medal("Medal_Silver", Color::FromBytes(200, 206, 220), 1),
                            Medal("Medal_Bronze", Color::FromBytes(205, 127, 70), 1),
                            Medal("Medal_Other", Color::FromBytes(120, 128, 150), 1)};
    board.bgLeaderboardUI = {RowFace("LBRow_First", Color::FromBytes(92, 78, 40)),
                             RowFace("LBRow_Second", Color::FromBytes(70, 76, 92)),
                             RowFace("LBRow_Third", Color::FromBytes(84, 62, 48)),
                             RowFace("LBRow_Other", kInkLight)};
    board.giftSpriteByMsgType = LobbyPictures::GiftPictures();

    SceneObject& rows = lobby_ui::Child(panel, "Players", {{0.02f, 0.067f}, {0.98f, 0.81f}});
    constexpr int kRows = 10;
    // Rows fill the area from the top, each taking a tenth of the height less 0.006 at both ends.
    // Row 0 covers 0.906 to 0.994 and row 9 covers 0.006 to 0.094, which leaves a gap of 0.012
    // between neighbours.
    for (int i = 0; i < kRows; ++i) {
        const float h = 1.0f / kRows;
        const float y = 1.0f - h * static_cast<float>(i + 1);
        // Rows are appended in ranking order, so the index in playersUIList is the place minus
        // one.
        board.playersUIList.push_back(&BuildRow(rows, i, {{0.0f, y + 0.006f}, {1.0f, y + h - 0.006f}}));
    }
    panel.SetActive(false);
}
