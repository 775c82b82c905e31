// The room criteria panel: the game card and the random-board button above a scroll area of
// criteria groups (players, robot level, privacy and password, timer, land values, search by, room
// number), a title at the top and the submit button at the bottom.
#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/GameCardCtrl.h"
#include "game/lobby/MRS_RoomCriteriaCtrl.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;
using lobby_ui::Mirror;
using namespace scene_palette;

// Shared by the groups, the password field and the room number row, so the column keeps one width.
constexpr float kContentWidth = 640;

// A group: its label on top and its buttons under "Scroll View/Viewport/Content" in a row.
SceneObject& AddGroup(SceneObject& list, std::string name, std::string_view labelKey, float height) {
    // An empty label key makes a plain card, as the timer needs, since its label stands beside its
    // control.
    SceneObject& group = list.CreateChild(std::move(name));
    ui_kit::Place(group, {0.5f, 1.0f}, {kContentWidth, height});
    lobby_ui::RoundFace(group, kInkLight, false);
    if (!labelKey.empty()) {
        const engine::Alignment start = engine::Alignment::MiddleLeft;
        // The label keeps a strip of about 40 units at the top whatever the height. At a height of
        // 120 it starts at 1 - 40 / 120 = 0.667, just above the button rows, which end at 0.66.
        lobby_ui::Label(group, "Label", Mirror({{0.04f, 1.0f - 40.0f / height}, {0.96f, 0.98f}}), labelKey,
                        26, kMuted, start);
    }
    return group;
}

// Returns the innermost object, since the layout sits there and buttons must be its direct
// children to be arranged. The area has to leave the group's label strip free.
SceneObject& AddButtonRow(SceneObject& group, Area area) {
    SceneObject& scroll = lobby_ui::Child(group, "Scroll View", area);
    SceneObject& viewport = lobby_ui::Child(scroll, "Viewport", {{0, 0}, {1, 1}});
    SceneObject& content = lobby_ui::Child(viewport, "Content", {{0, 0}, {1, 1}});
    auto& row = content.AddComponent<engine::ListLayout>();
    row.vertical = false;
    row.spacing = 14;
    row.childAlignment = engine::Alignment::MiddleCenter;
    return content;
}

// Every choice in every group reports to the same handler without an argument, so the object's
// name and its group are what set one choice apart from another.
void AddChoice(SceneObject& content, MRS_RoomCriteriaCtrl& criteria, std::string name, std::string_view key,
               std::string_view extra, glm::vec2 size) {
    SceneObject& button = content.CreateChild(std::move(name));
    ui_kit::Place(button, {0.5f, 0.5f}, size);
    auto& pressable = button.AddComponent<engine::Button>();
    // The coloured face is a child of its own, created before the label so that the text is drawn
    // over it.
    SceneObject& bg = lobby_ui::Child(button, "BG", {{0, 0}, {1, 1}});
    lobby_ui::RoundFace(bg, criteria.clrNotSelected);
    TMPTextSetter& label =
        lobby_ui::Label(button, "Txt", {{0.05f, 0.05f}, {0.95f, 0.95f}}, key, 28, Color::White());
    // The player buttons use the "empty" key with the number as extra text, so a number needs no
    // translation entry.
    if (!extra.empty()) label.keyNameCompineExtraText = std::string(extra);
    pressable.onClick.Subscribe([&criteria] { criteria.RC_ClkBtnCriteria(); });
}

// "-" value "+" in a row; the value's object name carries the value.
TMPTextSetter& AddStepper(SceneObject& parent, std::string name, Area area, std::function<void()> onChange,
                          const std::string& initial) {
    // Both buttons call the same onChange, which is not told the direction; the names "btnMinus"
    // and "btnPlus" are what differ.
    SceneObject& row = lobby_ui::Child(parent, std::move(name), area);
    // Takes a copy of onChange, because the plus button below moves the original away. Swapping
    // the copy and the move would leave this panel's second button without a handler.
    lobby_ui::IconButton(row, "btnMinus", {{0.0f, 0.05f}, {0.3f, 0.95f}}, kField, "Icon_Minus", {}, 20,
                         onChange);
    SceneObject& valueBox = lobby_ui::Child(row, "ValueBox", {{0.32f, 0.05f}, {0.68f, 0.95f}});
    lobby_ui::RoundFace(valueBox, Color(0, 0, 0, 0.3f), false);
    // The starting value goes in twice, as the object's name and as the shown text. For the timer
    // both are "30", and code that changes one has to change the other.
    TMPTextSetter& value = lobby_ui::Label(valueBox, initial, {{0, 0}, {1, 1}}, "empty", 34, Color::White());
    value.keyNameCompineExtraText = initial;
    lobby_ui::IconButton(row, "btnPlus", {{0.7f, 0.05f}, {1.0f, 0.95f}}, kField, "Icon_Plus", {}, 20,
                         std::move(onChange));
    return value;
}

// The order of creation is the order down the scrolling column. Each group's address is stored in
// the controller, so single groups can be shown or hidden.
void BuildGroups(SceneObject& content, MRS_RoomCriteriaCtrl& criteria) {
    SceneObject& players = AddGroup(content, "RC_PlayersNumPnl", LangKey("Players_Num"), 120);
    SceneObject& playerButtons = AddButtonRow(players, {{0.03f, 0.04f}, {0.97f, 0.66f}});
    // Makes btnPlayers1 to btnPlayers4. Four buttons of 120 with gaps of 14 take 522 of the
    // roughly 601 units in the row.
    for (int n = 1; n <= 4; ++n) {
        AddChoice(playerButtons, criteria, "btnPlayers" + std::to_string(n), "empty", std::to_string(n),
                  {120, 68});
    }
    criteria.RC_PlayersNumPnl = &players;

    SceneObject& robot = AddGroup(content, "RC_RobotLevelPnl", LangKey("Robot_Level"), 120);
    SceneObject& robotButtons = AddButtonRow(robot, {{0.03f, 0.04f}, {0.97f, 0.66f}});
    // The tightest row: three buttons of 190 and two gaps of 14 take 598 of about 601 units, so a
    // wider button or a fourth one would not fit.
    AddChoice(robotButtons, criteria, "btnBeginner", LangKey("Robot_Beginner"), {}, {190, 68});
    AddChoice(robotButtons, criteria, "btnIntermediate", LangKey("Robot_Intermediate"), {}, {190, 68});
    AddChoice(robotButtons, criteria, "btnExpert", LangKey("Robot_Expert"), {}, {190, 68});
    criteria.RC_RobotLevelPnl = &robot;

    SceneObject& privacy = AddGroup(content, "RC_RoomPrivacyPnl", LangKey("Room_Privacy"), 120);
    SceneObject& privacyButtons = AddButtonRow(privacy, {{0.03f, 0.04f}, {0.97f, 0.66f}});
    AddChoice(privacyButtons, criteria, "btnPublic", LangKey("Public_Game"), {}, {240, 68});
    AddChoice(privacyButtons, criteria, "btnPrivate", LangKey("Private_Game"), {}, {240, 68});
    criteria.RC_RoomPrivacyPnl = &privacy;

    // The password is a bare field without a card or label, 0.8 of the column's width, which is
    // 512.
    SceneObject& password = content.CreateChild("RC_RoomPass");
    ui_kit::Place(password, {0.5f, 1.0f}, {kContentWidth * 0.8f, 70});
    criteria.RC_RoomPass = &lobby_ui::MakeField(password, LangKey("Hint_RoomPass"), true);

    // Lower than the other groups because label and stepper share one line, the label up to 0.5
    // and the stepper from 0.52.
    SceneObject& timer = AddGroup(content, "RC_TimerPnl", {}, 88);
    const engine::Alignment start = engine::Alignment::MiddleLeft;
    lobby_ui::Label(timer, "Label", Mirror({{0.04f, 0.0f}, {0.5f, 1.0f}}), LangKey("Turn_Timer"), 26, kMuted,
                    start);
    // The controller keeps the value label itself and so reads and writes the timer through it.
    criteria.RC_txtTimer = &AddStepper(
        timer, "TimerRow", Mirror({{0.52f, 0.12f}, {0.96f, 0.88f}}),
        [&criteria] { criteria.RC_ClkTimerChange(); }, "30");

    // Two steppers side by side under their own small labels. Lowest and highest have separate
    // handlers, and start at -1 and 2.
    SceneObject& score = AddGroup(content, "RC_ScoreRangePnl", LangKey("Land_Values"), 136);
    lobby_ui::Label(score, "LowestLabel", Mirror({{0.04f, 0.52f}, {0.48f, 0.72f}}), LangKey("Lowest"), 22,
                    kMuted);
    lobby_ui::Label(score, "HighestLabel", Mirror({{0.52f, 0.52f}, {0.96f, 0.72f}}), LangKey("Highest"), 22,
                    kMuted);
    criteria.RC_txtMinScore = &AddStepper(
        score, "MinRow", Mirror({{0.04f, 0.06f}, {0.48f, 0.5f}}),
        [&criteria] { criteria.RC_ClkScoreMinChange(); }, "-1");
    criteria.RC_txtMaxScore = &AddStepper(
        score, "MaxRow", Mirror({{0.52f, 0.06f}, {0.96f, 0.5f}}),
        [&criteria] { criteria.RC_ClkScoreMaxChange(); }, "2");
    criteria.RC_ScoreRangePnl = &score;
    criteria.RC_TimerPnl = &timer;

    // Search by: the room number or the board (which opens the board chooser).
    SceneObject& searchBy = AddGroup(content, "SearchBy_Pnl", LangKey("Search_By"), 230);
    // The card is 230 high, so its label strip starts at about 0.83 and the row may reach up to
    // 0.8, which leaves room for buttons 140 high.
    SceneObject& searchButtons = AddButtonRow(searchBy, {{0.0f, 0.03f}, {1.0f, 0.8f}});
    // Adjusts the layout that AddButtonRow has just put on this object; the pointer is used
    // unchecked, so the layout must stay on the returned object.
    searchButtons.GetComponent<engine::ListLayout>()->spacing = 26;
    searchButtons.GetComponent<engine::ListLayout>()->padding.right = 18;
    AddChoice(searchButtons, criteria, "btnRoomId", LangKey("Room_Number"), {}, {115, 140});
    AddChoice(searchButtons, criteria, "btnGameTypeSearch", LangKey("Board_Type"), {}, {115, 140});
    criteria.SearchBy_Pnl = &searchBy;

    SceneObject& roomId = content.CreateChild("RC_RoomIdPnl");
    ui_kit::Place(roomId, {0.5f, 1.0f}, {kContentWidth, 110});
    criteria.RC_RoomId =
        &lobby_ui::Field(roomId, "RC_RoomId", {{0.18f, 0.0f}, {0.82f, 1.0f}}, LangKey("Room_Number"), true);
    // Starts hidden, unlike the groups above; the controller gets its address to show it.
    roomId.SetActive(false);
    criteria.RC_RoomIdPnl = &roomId;
}

}  // namespace

// The colours are set before the groups are built, because each choice button takes its starting
// colour from the controller. The handlers hold a reference to the controller, so it must outlive
// the panel.
void BuildCriteriaPanel(SceneObject& canvas, LobbyComponents& lobby) {
    MRS_RoomCriteriaCtrl& criteria = lobby.criteria;
    criteria.clrSelected = kWarm;
    criteria.clrNotSelected = kField;

    SceneObject& panel = lobby_ui::Panel(canvas, "RC_RoomCriteriaPnl", kInk);
    criteria.RC_RoomCriteriaPnl = &panel;
    lobby_ui::BackButton(panel, kInkLight, [&criteria] { criteria.RC_BackOrLeave_Clk(); });
    // The title's address is kept because the same panel serves both making a room and searching
    // for one.
    criteria.RC_SideTitle = &lobby_ui::Label(panel, "RC_SideTitle", {{0.2f, 0.915f}, {0.8f, 0.985f}},
                                             LangKey("New_Room"), 44, kGold);

    // Covers the whole panel, so the areas inside it are still fractions of the panel, and hiding
    // this one object hides the card and the random button together.
    SceneObject& holder = lobby_ui::Child(panel, "RC_GameCard_RandomBtn_Holder", {{0, 0}, {1, 1}});
    GameCardCtrl& card = lobby_ui::GameCard(holder, "GameCard", {{0.19f, 0.655f}, {0.55f, 0.89f}}, kInkLight);
    // The card is pressable as a whole because the button is added to the card's own object.
    card.Object().AddComponent<engine::Button>().onClick.Subscribe(
        [&criteria] { criteria.RC_ClkGameCardBtn(); });
    criteria.GameCardCtrlgame = &card;
    lobby_ui::IconButton(holder, "btnRandomBoard", {{0.64f, 0.665f}, {0.815f, 0.745f}},
                         Color::FromBytes(232, 110, 76), "Icon_Random", LangKey("Random_Board"), 20,
                         [&criteria] { criteria.RC_ClkRandomGameCard(); });
    criteria.RC_GameCard_RandomBtn_Holder = &holder;

    // The top edge at 0.649 stays just under the game card, which ends at 0.655.
    SceneObject& scrollObject =
        lobby_ui::Child(panel, "PnlCriteriaHolder", {{0.03f, 0.13f}, {0.97f, 0.649f}});
    SceneObject& content = lobby_ui::ScrollColumn(scrollObject, "Content", 12, 14);
    content.GetComponent<engine::RectTransform>()->offsetMin = {0, -664};
    BuildGroups(content, criteria);

    lobby_ui::TextButton(panel, "RC_SubmitSearchBtn", {{0.25f, 0.057f}, {0.75f, 0.132f}}, kAccent,
                         LangKey("Submit"), 38, [&criteria] { criteria.RC_ClkSubmitSearch(); });
    // Found by the names "RC_SubmitSearchBtn" and "Txt" and used unchecked, so the path must
    // follow any renaming of the button or its label.
    criteria.RC_SubmitSearchBtn_txt = panel.Find("RC_SubmitSearchBtn/Txt")->GetComponent<TMPTextSetter>();
    panel.SetActive(false);
}
