// The game-end results (one row per player, rematch for robot rooms, share), the rating prompt and
// the rewarded-video reward animation.
#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/SceneObject.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Text.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/LobbyPictures.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/match/CtrlPlayerGameEnd.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;
using lobby_ui::Mirror;
using namespace scene_palette;

// Size in canvas units that BuildRow hands to Place for each result row. The column areas below
// are fractions of it, so at a width of 620 the rank column, 0.0 to 0.1, is 62 units wide.
constexpr glm::vec2 kRowSize{620, 104};

// Columns of a result row and of the header above the rows, as fractions of the row's width.
const Area kRankColumn{{0.0f, 0.0f}, {0.1f, 1.0f}};
// The columns are written for left-to-right reading and leave 0.01 of the width between
// neighbours, about 6 units. They stay unmirrored here because Mirror reads the language when it
// is called. BuildRow and the header mirror them at the point of use.
const Area kBadgeColumn{{0.11f, 0.08f}, {0.26f, 0.92f}};
const Area kNameColumn{{0.27f, 0.0f}, {0.56f, 1.0f}};
const Area kLandsColumn{{0.57f, 0.0f}, {0.7f, 1.0f}};
const Area kCoinsColumn{{0.71f, 0.0f}, {0.85f, 1.0f}};
const Area kXPColumn{{0.86f, 0.0f}, {1.0f, 1.0f}};

// Builds one result row under the holder and returns its component with the widget pointers filled
// in. The name comes from the child count before the row is added, so an empty holder gets Row1
// and then Row2. The language is read on each call, so a row takes the reading direction in force
// when it is made.
CtrlPlayerGameEnd& BuildRow(SceneObject& holder) {
    SceneObject& row = holder.CreateChild("Row" + std::to_string(holder.ChildCount() + 1));
    ui_kit::Place(row, {0.5f, 1.0f}, kRowSize);
    lobby_ui::RoundFace(row, kField, false);
    auto& result = row.AddComponent<CtrlPlayerGameEnd>();
    // The setters are kept, not the text objects, so later values go through the same localised
    // text path as the initial key "empty".
    result.txtRank = &lobby_ui::Label(row, "txtRank", Mirror(kRankColumn), "empty", 40, kGold);
    result.iconFarmeLvCtrl = &lobby_ui::Badge(row, "IconFrameLv", Mirror(kBadgeColumn));
    const engine::Alignment start = engine::Alignment::MiddleLeft;
    result.playerNameParCtrl =
        &lobby_ui::NamePlate(row, "PlayerName", Mirror(kNameColumn), 28, Color::White(), start);
    result.txtLandsGain =
        &lobby_ui::Label(row, "txtLandsGain", Mirror(kLandsColumn), "empty", 32, Color::White());
    result.txtCoinsGain = &lobby_ui::Label(row, "txtCoinsGain", Mirror(kCoinsColumn), "empty", 30, kGold);
    result.txtXPGain =
        &lobby_ui::Label(row, "txtXPGain", Mirror(kXPColumn), "empty", 30, Color::FromBytes(75, 163, 232));
    return result;
}

// Builds the results panel and stores the pieces the lobby needs later. The title, header and rows
// sit inside the box kept as GE_ShareResult, while the three buttons are children of the panel.
// Whatever is done with that box therefore leaves the buttons out.
void BuildResults(SceneObject& canvas, MainRoomSceneMng& lobby) {
    SceneObject& panel = lobby_ui::Panel(canvas, "pnlGameEnd", Color(0, 0, 0, 0.75f));
    lobby.pnlGameEnd = &panel;
    SceneObject& box = lobby_ui::Child(panel, "GE_ShareResult", {{0.03f, 0.2f}, {0.97f, 0.86f}});
    lobby_ui::RoundFace(box, kInkLight);
    lobby.GE_ShareResult = &box;
    lobby_ui::Label(box, "Title", {{0.05f, 0.89f}, {0.95f, 0.98f}}, LangKey("Game_Results"), 46, kGold);

    // The header reuses the row columns so that captions stand above their values. Its width is
    // 0.94 * 0.92 of the canvas, while rows have a fixed 620 units, so the two match exactly on a
    // canvas about 717 units wide. Changing either width shifts the captions against the values.
    SceneObject& header = lobby_ui::Child(box, "Columns", {{0.04f, 0.8f}, {0.96f, 0.87f}});
    lobby_ui::Label(header, "Rank", Mirror(kRankColumn), LangKey("Rank"), 22, kMuted);
    lobby_ui::Label(header, "Lands", Mirror(kLandsColumn), LangKey("Lands"), 22, kMuted);
    lobby_ui::Label(header, "Coins", Mirror(kCoinsColumn), LangKey("Coins"), 22, kMuted);
    lobby_ui::Label(header, "XP", Mirror(kXPColumn), LangKey("XP"), 22, kMuted);

    // The layout stacks the rows from the top. Four rows of 104 units with three gaps of 10 need
    // 446 units of height.
    SceneObject& rows = lobby_ui::Child(box, "gameEndUIHolder", {{0.02f, 0.2f}, {0.98f, 0.8f}});
    auto& column = rows.AddComponent<engine::ListLayout>();
    column.vertical = true;
    column.spacing = 10;
    column.childAlignment = engine::Alignment::UpperCenter;
    lobby.gameEndUIHolder = &rows;
    // Rows are not built here. The lobby gets a function that makes one on demand in the holder it
    // is given. It captures nothing, so it stays valid after this builder returns.
    lobby.gameEndRowTemplate = [](SceneObject& holder) -> CtrlPlayerGameEnd& { return BuildRow(holder); };

    // The handlers in this function capture the lobby by reference, so it has to outlive the
    // buttons.
    lobby_ui::TextButton(panel, "btnBack", Mirror({{0.05f, 0.08f}, {0.34f, 0.155f}}), kField, LangKey("Back"),
                         34, [&lobby] { lobby.GE_clickBack(); });
    // The rematch button is the one whose pointer is kept, so the lobby can still reach it after
    // the build. Its area is symmetric, as 1 - 0.645 = 0.355, so it stays in the middle while Back
    // and Share swap sides when mirrored.
    lobby.gameEnd_RematchBtn =
        &lobby_ui::TextButton(panel, "btnRematch", Mirror({{0.355f, 0.08f}, {0.645f, 0.155f}}), kWarm,
                              LangKey("Rematch"), 34, [&lobby] { lobby.GE_clickRematch(); });
    // The empty key makes IconButton leave out the caption and enlarge the icon, so the font size
    // of 20 has no effect here.
    lobby_ui::IconButton(panel, "btnShare", Mirror({{0.66f, 0.08f}, {0.95f, 0.155f}}), kAccent, "Icon_Share",
                         {}, 20, [&lobby] { lobby.GE_ClkShareGameEndResult(); });
    panel.SetActive(false);
}

// Builds the rating prompt. Both buttons just forward to the lobby, and neither handler hides the
// panel here.
void BuildRateUs(SceneObject& canvas, MainRoomSceneMng& lobby) {
    SceneObject& panel = lobby_ui::Panel(canvas, "pnlRateUs", Color(0, 0, 0, 0.7f));
    lobby.pnlRateUs = &panel;
    SceneObject& box = lobby_ui::Child(panel, "Box", {{0.1f, 0.36f}, {0.9f, 0.64f}});
    lobby_ui::RoundFace(box, kPanel);
    lobby_ui::Picture(box, "Icon", {{0.4f, 0.66f}, {0.6f, 0.94f}}, "Icon_Leaderboard");
    // Label turns wrapping off, which suits short captions. The message is a sentence, so wrapping
    // is turned back on and it can take several lines of the box.
    lobby_ui::Label(box, "TxtMsg", {{0.06f, 0.34f}, {0.94f, 0.64f}}, LangKey("Rate_Msg"), 32, kInk)
        .Object()
        .GetComponent<engine::Text>()
        ->wrap = true;
    lobby_ui::TextButton(box, "btnRateNow", Mirror({{0.06f, 0.06f}, {0.48f, 0.28f}}), kAccent,
                         LangKey("Rate_Now"), 32, [&lobby] { lobby.RUs_clkRateAppNow(); });
    lobby_ui::TextButton(box, "btnLater", Mirror({{0.52f, 0.06f}, {0.94f, 0.28f}}), kField, LangKey("Later"),
                         32, [&lobby] { lobby.RUs_clkRateAppLater(); });
    panel.SetActive(false);
}

// Builds the reward banner, which stays inactive until it is activated from elsewhere. The lobby
// keeps the amount's text setter and the animation player.
void BuildRewardAnimation(SceneObject& canvas, MainRoomSceneMng& lobby) {
    SceneObject& reward = lobby_ui::Child(canvas, "EndPnlAnim", {{0.2f, 0.42f}, {0.8f, 0.58f}});
    lobby_ui::RoundFace(reward, kGold, false);
    lobby_ui::Picture(reward, "Icon", Mirror({{0.05f, 0.12f}, {0.3f, 0.88f}}), "Coins");
    lobby_ui::Label(reward, "Label", Mirror({{0.32f, 0.5f}, {0.95f, 0.92f}}), LangKey("Coins_Won"), 28, kInk);
    lobby.adsAnim_txtCoins = &lobby_ui::Label(reward, "adsAnim_txtCoins",
                                              Mirror({{0.32f, 0.06f}, {0.95f, 0.5f}}), "empty", 46, kInk);
    auto& animation = reward.AddComponent<engine::AnimationPlayer>();
    animation.clips.push_back({"Reward", 1.0f, false});
    // When a clip ends, the lobby updates its coins bar first and the banner is hidden after that.
    // The clip name is ignored, so a second clip added to this player would trigger the same
    // steps. Capturing the reference `reward` is valid after the builder returns because it refers
    // to the scene object itself, not to a local copy.
    animation.onClipEnded.Subscribe([&lobby, &reward](const std::string&) {
        lobby.AdsFinishEvent_ToUpdateCoinsBar();
        reward.SetActive(false);
    });
    lobby.EndPnlAnim = &animation;
    reward.SetActive(false);
}

}  // namespace

void BuildGameEndPanels(SceneObject& canvas, LobbyComponents& lobby) {
    BuildResults(canvas, lobby.lobby);
    BuildRateUs(canvas, lobby.lobby);
    BuildRewardAnimation(canvas, lobby.lobby);
}
