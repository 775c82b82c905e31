// The eleven sub-chapter scripts: one row per step, an action on the lobby copy or the board, then
// the pointer (target rectangle in screen fractions, y from the bottom; the arrow's side; the
// description's key; whether a click anywhere advances or only one on the target).
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/i18n/LangKey.h"
#include "game/lobby/MRS_BoardShapeSizeCtrl.h"
#include "game/lobby/MRS_RoomCriteriaCtrl.h"
#include "game/lobby/MRS_RoomMainJoined.h"
#include "game/lobby/MRS_RoomSearchListJoin.h"
#include "game/match/GameCntrl.h"
#include "game/profile/MRS_Leaderboard.h"
#include "game/profile/MRS_ProfilePnl.h"
#include "game/profile/MRS_Shop.h"
#include "game/shell/AudioMng.h"
#include "game/state/Room.h"
#include "game/state/User.h"
#include "game/tutorial/CtrlTutorial.h"

namespace {

using Step = CtrlTutorial::Step;
using Action = std::function<void(CtrlTutorial&)>;

// Looks the component up each time a step runs, because the tables below are built at program
// start and hold no pointers to scene objects. The result is null while RoomCtrl_GO is unset, and
// With relies on that to skip its call.
template <typename T>
T* On(CtrlTutorial& tutorial) {
    return tutorial.RoomCtrl_GO != nullptr ? tutorial.RoomCtrl_GO->GetComponent<T>() : nullptr;
}

// T is named by the caller and F is deduced, so a row can read With<MRS_Shop>(lambda). The
// callable is copied into the Action, which outlives this call. If the component is not found, the
// action does nothing instead of dereferencing null.
template <typename T, typename F>
Action With(F call) {
    return [call](CtrlTutorial& tutorial) {
        if (T* component = On<T>(tutorial)) call(*component);
    };
}

// The flags are captured by value because the Action stays in a table long after this function
// returns. The first row of every script runs one of these, so a sub-chapter sets its own canvases
// whatever the previous one left showing.
Action Scene(bool showMainRoom, bool showGame, bool showCenterIcons) {
    return [=](CtrlTutorial& tutorial) { tutorial.ShowHideCanvas(showMainRoom, showGame, showCenterIcons); };
}

// Runs both actions in one step, the second as soon as the first returns. Neither may be an empty
// Action such as the {} used in many rows, since calling an empty std::function throws
// std::bad_function_call.
Action Then(Action first, Action second) {
    return [first, second](CtrlTutorial& tutorial) {
        first(tutorial);
        second(tutorial);
    };
}

// The lambda keeps copies of the two string_views, not of their characters, so the text must live
// as long as the tables do; the callers pass LangKey results. Each caller sets exactly one of the
// three flags: new room, robot or search.
Action OpenCriteria(std::string_view title, std::string_view submit, bool isNewRoom, bool isVSRobot,
                    bool isSearch) {
    return With<MRS_RoomCriteriaCtrl>([=](MRS_RoomCriteriaCtrl& criteria) {
        criteria.RC_ClkMainCriteriaBtn_Helper(title, submit, isNewRoom, isVSRobot, isSearch);
    });
}

// Must stay above the tables that copy it: namespace-scope objects in one file are initialised
// from top to bottom, and a table placed earlier would copy a std::function that is not yet
// constructed.
const Action kOpenBoardChooser =
    With<MRS_RoomCriteriaCtrl>([](MRS_RoomCriteriaCtrl& c) { c.RC_ClkGameCardBtn(); });
// CriteriaSteps runs this on its last row, after the row that points at the save button, so the
// chooser is closed before the submit button is pointed at.
const Action kCloseBoardChooser =
    With<MRS_BoardShapeSizeCtrl>([](MRS_BoardShapeSizeCtrl& c) { c.Back_Clk(); });

// ---- The tutorial board's moves ----

std::uint16_t PlayerColour(std::size_t element) {
    // Element 0 is used for the player and 1 for the opponent. If selectedColor is too short, the
    // fallback gives 2 for element 0 and 3 for element 1, so the two sides still differ and
    // neither gets the highlight value 1.
    return element < User::selectedColor.size() ? User::selectedColor[element]
                                                : static_cast<std::uint16_t>(2 + element);
}

// Asks for the board when the step runs, not when the table is built. With no board the call is
// skipped, so the scripts need no null checks of their own.
Action OnBoard(std::function<void(GameCntrl&)> call) {
    return [call](CtrlTutorial& tutorial) {
        if (GameCntrl* game = tutorial.Game()) call(*game);
    };
}

// Passed in place of a player's colour while a line is picked but not yet played.
constexpr std::uint16_t kHighlightedLine = 1;

// Marks a line without playing it. In the rules script each highlighted line is played by the next
// row, for example Highlight(16) and then Colour(16), so the two line numbers have to be changed
// together.
Action Highlight(std::uint16_t line) {
    return OnBoard([line](GameCntrl& game) { game.TH_SelectLine(line, kHighlightedLine); });
}

// PlayerColour is called inside the lambda, so it reads selectedColor when the step runs. Read
// outside, it would fix whatever the list held at program start. Unlike Simulate, this colours the
// line directly, with no routine and no blocked clicks.
Action Colour(std::uint16_t line) {
    return OnBoard([line](GameCntrl& game) { game.TH_SelectLine(line, PlayerColour(0)); });
}

// A move shown by the line-and-land simulator: clicks wait until it has played.
Action Simulate(std::uint16_t line, std::size_t colourElement, std::uint16_t land) {
    // The colour is worked out here, at step time, for the same reason as in Colour. The tutorial
    // button is optional, and the move is still played without it.
    return [=](CtrlTutorial& tutorial) {
        // Disabled before the routine starts, so a quick second click cannot advance the script
        // while the move is still being shown.
        if (tutorial.BtnTutorial_pnl != nullptr) tutorial.BtnTutorial_pnl->interactable = false;
        const std::uint16_t colour = PlayerColour(colourElement);
        tutorial.isTimerOn = true;
        // A land takes the same colour as the line that closes it. With no land, kNone is passed
        // for both the land and its colour: OpponentPlays(13) sends 13, the colour, kNone, kNone,
        // while PlayerTakes(12, 5) sends 12, the colour, 5, the colour.
        tutorial.StartRoutine(tutorial.GI_SelectLineLandSimulator(
            line, colour, land, land == CtrlTutorial::kNone ? land : colour));
    };
}

// The opponent's moves never close a land, so only a line number is needed.
Action OpponentPlays(std::uint16_t line) {
    return Simulate(line, 1, CtrlTutorial::kNone);
}

// For a move that completes a land: the line and the land are both shown in the player's colour.
Action PlayerTakes(std::uint16_t line, std::uint16_t land) {
    return Simulate(line, 0, land);
}

// Gain and total are passed on as given and nothing adds them up, so each row must carry the
// running total itself. The rules script uses Score(-1, -1) and then Score(2, 1), because -1 + 2 =
// 1. Changing one gain means correcting every total after it.
Action Score(std::int8_t gain, std::int16_t total) {
    return OnBoard([=](GameCntrl& game) { game.TH_UpdatePlayerScoreOnPanel(0, gain, total); });
}

// ---- The scripts ----

const std::vector<Step> kMainMenuMainIcons = {
    {Then(Scene(true, false, false),
          [](CtrlTutorial& t) {
              // Runs after Scene has set the canvases. The remaining rows of this script have
              // empty actions and only move the pointer, so the panel is not hidden again by a
              // later row here.
              if (t.pnl_quickNaming != nullptr) t.pnl_quickNaming->SetActive(true);
          }),
     0.02f, 0.98f, 0.065f, 0.25f, 0, LangKey("MainIconsNames_ClickToContinue"), true},
    {{}, 0.04f, 0.7f, 0.84f, 0.97f, 2, LangKey("ProfileFrame_Desc"), true},
    {{}, 0.85f, 0.997f, 0.89f, 0.97f, 3, LangKey("GiftIcon_Desc"), true},
    {{}, 0.85f, 0.997f, 0.82f, 0.89f, 3, LangKey("AdsIcon_Desc"), true},
};

// A row's action carries out what the row before it pointed at: the first row points at the
// profile icon, and the second calls ProfileBtn_Clk. Rows therefore cannot be reordered alone, as
// the frame list, for instance, is reached only after the edit panel has been opened. Rows with {}
// keep the current screen and move the pointer. The last row points at the save button, but no
// action here performs a save.
const std::vector<Step> kMainMenuProfile = {
    {Scene(true, false, true), 0.3f, 0.441f, 0.066f, 0.142f, 0, LangKey("Tu_ProfileIcon"), false},
    {With<MRS_ProfilePnl>([](MRS_ProfilePnl& p) { p.ProfileBtn_Clk(); }), 0.02f, 0.98f, 0.67f, 0.91f, 2,
     LangKey("Tu_ProfileOnProfile"), true},
    {{}, 0.47f, 0.89f, 0.75f, 0.88f, 2, LangKey("Tu_ProfileLvXpCoins"), true, true},
    {{}, 0.43f, 0.94f, 0.68f, 0.755f, 2, LangKey("Tu_ProfileFavSelectedColorsDesc"), true, true},
    {{}, 0.08f, 0.92f, 0.17f, 0.63f, 0, LangKey("Tu_ProfileFavSelectedColorsDesc"), true},
    {{}, 0.42f, 0.51f, 0.575f, 0.62f, 2, LangKey("Tu_ProfileEdit1stColorBtn"), false, true},
    {With<MRS_ProfilePnl>([](MRS_ProfilePnl& p) { p.CM_TutorialHelper_Edit1stMainMaterial_Clk(); }), 0.02f,
     0.98f, 0.1f, 0.67f, 0, LangKey("Tu_ProfileAllOwnedColorsDesc"), true},
    {{}, 0.65f, 0.925f, 0.469f, 0.617f, 3, LangKey("Tu_ProfileSelectNewOwnedColor"), false, true},
    {With<MRS_ProfilePnl>([](MRS_ProfilePnl& p) { p.CM_TutorialHelper_OnOwned3rdMaterial_Clk(); }), 0.09f,
     0.5f, 0.4f, 0.617f, 2, LangKey("Tu_ProfileFinishSelectNewColor"), true, true},
    {{}, 0.33f, 0.42f, 0.85f, 0.9f, 2, LangKey("Tu_ProfileClickEditIconFrame"), false, true},
    {With<MRS_ProfilePnl>([](MRS_ProfilePnl& p) { p.PE_EditProfile_Clk(); }), 0.02f, 0.98f, 0.09f, 0.63f, 0,
     LangKey("Tu_ProfileOwnedIconsDesc"), true},
    {{}, 0.31f, 0.6f, 0.62f, 0.675f, 2, LangKey("Tu_ProfileChangeToFrame"), false},
    {With<MRS_ProfilePnl>([](MRS_ProfilePnl& p) { p.PE_TutorialHelper_MainHeaderBtn_Clk(); }), 0.02f, 0.98f,
     0.09f, 0.63f, 0, LangKey("Tu_ProfileOwnedFramesDesc"), true},
    {{}, 0.038f, 0.163f, 0.916f, 0.983f, 1, LangKey("Tu_ProfileBackFrameNoChange"), false},
    {With<MRS_ProfilePnl>([](MRS_ProfilePnl& p) { p.P_BackToMainColorPnl_Clk(); }), 0.25f, 0.75f, 0.08f,
     0.16f, 0, LangKey("Tu_ProfileSaveFinal"), false},
};

// Opens the shop, then one item's confirmation popup, and closes that popup again before pointing
// at the titles. BackFromPopupPnl has to come after the row that opens the popup, and the row
// between them only points at the purchase button.
const std::vector<Step> kMainMenuShop = {
    {Scene(true, false, true), 0.43f, 0.568f, 0.066f, 0.142f, 0, LangKey("Tu_ShopIcon"), false},
    {With<MRS_Shop>([](MRS_Shop& shop) {
         // The panels are opened by a direct call, so the click sound is played here. Without an
         // audioMng the shop still opens, silently.
         if (shop.audioMng != nullptr) shop.audioMng->Play("Click");
         shop.InitializeShopPnls();
     }),
     0.01f, 0.99f, 0.77f, 0.85f, 2, LangKey("Tu_ShopMainTitlesDesc"), true},
    {{}, 0.13f, 0.87f, 0.06f, 0.14f, 0, LangKey("Tu_ShopPagesPnlDesc"), true},
    {{}, 0.04f, 0.96f, 0.2f, 0.74f, 0, LangKey("Tu_ShopItemsUIDesc"), true},
    {{}, 0.03f, 0.5f, 0.48f, 0.74f, 2, LangKey("Tu_ShopClickItemToBuy"), false, true},
    {With<MRS_Shop>([](MRS_Shop& shop) { shop.TutorialHelper_1stItemContainerBtn_Clk(); }), 0.11f, 0.89f,
     0.32f, 0.76f, 2, LangKey("Tu_ShopConfirmItemBeforeBuy"), true},
    {{}, 0.25f, 0.75f, 0.18f, 0.26f, 0, LangKey("Tu_ShopConfirmPurchase"), false},
    // Nothing is bought: the confirmation only closes.
    {With<MRS_Shop>([](MRS_Shop& shop) { shop.BackFromPopupPnl(); }), 0.01f, 0.99f, 0.8f, 0.875f, 2,
     LangKey("Tu_ShopClickAnyMainTitle"), true},
    {{}, 0.035f, 0.166f, 0.912f, 0.985f, 2, LangKey("Tu_ClickBackToMainMenu"), false},
};

// The two season rows share one helper and differ only in the button name they pass, so these
// strings must match the names the helper expects. Each of them follows a row that accepts a click
// on that header only.
const std::vector<Step> kMainMenuLeaderboard = {
    {Scene(true, false, true), 0.55f, 0.708f, 0.064f, 0.146f, 0, LangKey("Tu_LeaderboardIcon"), false},
    {With<MRS_Leaderboard>([](MRS_Leaderboard& board) { board.LeaderboardBtn_Clk(); }), 0.02f, 0.98f, 0.067f,
     0.81f, 0, LangKey("Tu_LB_PlayersUIDesc"), true},
    {{}, 0.02f, 0.98f, 0.485f, 0.81f, 2, LangKey("Tu_LB_Players3TopDesc"), true},
    {{}, 0.66f, 0.98f, 0.83f, 0.88f, 2, LangKey("Tu_LB_ClickPrevSeason"), false},
    {With<MRS_Leaderboard>(
         [](MRS_Leaderboard& board) { board.TutorialHelper_MainHeaderTitles_Clk("PrevSeason_Btn"); }),
     0.02f, 0.98f, 0.067f, 0.81f, 0, LangKey("Tu_LB_PrevSeasonPlayersDesc"), true},
    {{}, 0.35f, 0.66f, 0.83f, 0.88f, 2, LangKey("Tu_LB_ClickAllSeason"), false},
    {With<MRS_Leaderboard>(
         [](MRS_Leaderboard& board) { board.TutorialHelper_MainHeaderTitles_Clk("AllSeason_Btn"); }),
     0.02f, 0.98f, 0.067f, 0.81f, 0, LangKey("Tu_LB_AllSeasonPlayersDesc"), true},
    {{}, 0.035f, 0.166f, 0.912f, 0.985f, 2, LangKey("Tu_ClickBackToMainMenu"), false},
};

// The criteria and board-chooser steps shared by a new room and a game against the robot.
std::vector<Step> CriteriaSteps(Action openMain, float mainXMin, float mainXMax, float mainYMin,
                                float mainYMax, std::string_view clickMain, Action openCriteria,
                                std::string_view criteriaDesc, std::string_view randomDesc,
                                std::string_view gameCard, std::string_view boardType,
                                std::string_view boardShape, std::string_view boardSize,
                                std::string_view save, std::string_view submit) {
    // Nine rows with fixed targets, apart from the first, whose rectangle comes from the caller
    // because the two main buttons sit in different places. Changing a rectangle here moves it in
    // both scripts. The openers are taken by value and moved in, which saves a copy of each
    // std::function.
    return {
        {std::move(openMain), mainXMin, mainXMax, mainYMin, mainYMax, 2, clickMain, false},
        {std::move(openCriteria), 0.03f, 0.97f, 0.13f, 0.649f, 0, criteriaDesc, true},
        {{}, 0.633f, 0.82f, 0.661f, 0.75f, 2, randomDesc, true},
        {{}, 0.18f, 0.56f, 0.65f, 0.895f, 2, gameCard, false},
        {kOpenBoardChooser, 0.07f, 0.93f, 0.85f, 0.92f, 2, boardType, true},
        {{}, 0.07f, 0.93f, 0.347f, 0.847f, 2, boardShape, true},
        {{}, 0.07f, 0.93f, 0.155f, 0.307f, 0, boardSize, true},
        {{}, 0.193f, 0.82f, 0.066f, 0.142f, 0, save, false},
        {kCloseBoardChooser, 0.25f, 0.75f, 0.057f, 0.132f, 0, submit, false},
    };
}

// The texts are matched to rows by position and all have the same type, so swapping two of them
// still compiles and shows the wrong description. They run in the order of the rows: main button,
// criteria, random, game card, type, shape, size, save, submit.
const std::vector<Step> kRoomsIntroCreateRoom = CriteriaSteps(
    Scene(true, false, true), 0.084f, 0.484f, 0.5f, 0.748f, LangKey("Tu_RICR_ClkCreateRoomMain"),
    OpenCriteria(LangKey("New_Room"), LangKey("Submit"), true, false, false),
    LangKey("Tu_RICR_NewRoomCriteriaDesc"), LangKey("Tu_RICR_RnadomBtnDesc"),
    LangKey("Tu_RICR_GameCritBtnManuel"), LangKey("Tu_RICR_BoardTypeDesc"), LangKey("Tu_RICR_BoardShapeDesc"),
    LangKey("Tu_RICR_BoardSizeDesc"), LangKey("Tu_RICR_BoardShapeSizeSave"),
    LangKey("Tu_RICR_CreateRoomSubmitFinal"));

// Differs from the new-room script in the main button's rectangle, on the right half of the screen
// (x from 0.54 to 0.94), in the criteria title and flag, and in the texts.
const std::vector<Step> kRoomsIntroVSRobot =
    CriteriaSteps(Scene(true, false, true), 0.54f, 0.94f, 0.51f, 0.75f, LangKey("Tu_RIVSR_ClkVSRobotMain"),
                  OpenCriteria(LangKey("VS_PC"), LangKey("Submit"), false, true, false),
                  LangKey("Tu_RIVSR_VSRobotCriteriaDesc"), LangKey("Tu_RIVSR_RandomBtnDesc"),
                  LangKey("Tu_RIVSR_GameCritBtnManuel"), LangKey("Tu_RIVSR_BoardTypeDesc"),
                  LangKey("Tu_RIVSR_BoardShapeDesc"), LangKey("Tu_RIVSR_BoardSizeDesc"),
                  LangKey("Tu_RIVSR_BoardShapeSizeSave"), LangKey("Tu_RIVSR_PlayVSRobotSubmitFinal"));

// The scene is switched first and the joined-room panel is filled afterwards, in the same step, so
// the card is there when the pointer reaches it. A click anywhere passes the start button's row,
// but the last row accepts only a click on the leave button.
const std::vector<Step> kRoomsIntroRoomInterface = {
    {Then(Scene(true, false, true), With<MRS_RoomMainJoined>([](MRS_RoomMainJoined& joined) {
              joined.TutorialHelper_CreateNewRoomHelperAfterUpdatingRoomAndPlayersList();
          })),
     0.13f, 0.87f, 0.59f, 0.84f, 2, LangKey("Tu_RIRI_RGCardDesc"), true},
    {{}, 0.48f, 0.85f, 0.772f, 0.815f, 2, LangKey("Tu_RIRI_RoomIdShare"), true},
    {{}, 0.09f, 0.91f, 0.185f, 0.551f, 0, LangKey("Tu_RIRI_PlayersPnlDesc"), true},
    {{}, 0.11f, 0.49f, 0.069f, 0.134f, 0, LangKey("Tu_RIRI_StartGameClk"), true, true},
    {{}, 0.51f, 0.89f, 0.069f, 0.134f, 0, LangKey("Tu_RIRI_LeaveRoomClk"), false, true},
};

// Two rooms a search could find: a public one of two players and a private one of four.
std::vector<Room> ExampleRooms() {
    // Built afresh on each call, when the list step runs. The rooms are made up here, so the
    // script shows the same two entries each time without running a search.
    return {Room(1, 0, 0, 1, 2, 0, 0, "Player1", 15, -2, 3), Room(2, 0, 1, 2, 4, 1, 1, "Player2", 30, 1, 1)};
}

// Written out in full instead of using CriteriaSteps, because the room-id rows come between
// opening the criteria and opening the board chooser. The first search button is only described;
// the script then goes on through the board criteria, and the list panel is filled with the
// example rooms.
const std::vector<Step> kRoomsIntroJoinRoomRandomSearch = {
    {Scene(true, false, true), 0.09f, 0.48f, 0.24f, 0.47f, 0, LangKey("Tu_RIJRS_RandomRoomDesc"), true},
    {{}, 0.54f, 0.95f, 0.24f, 0.47f, 0, LangKey("Tu_RIJRS_SearchRoomMainClk"), false},
    {OpenCriteria(LangKey("Search_Room"), LangKey("Search"), false, false, true), 0.3f, 0.5f, 0.47f, 0.6f, 2,
     LangKey("Tu_RIJRS_RoomIdBtnDesc"), true},
    {{}, 0.2f, 0.8f, 0.35f, 0.45f, 2, LangKey("Tu_RIJRS_RoomIdInputDesc"), true},
    {{}, 0.25f, 0.75f, 0.05f, 0.14f, 0, LangKey("Tu_RIJRS_RoomIdSearchBtnDesc"), true},
    {{}, 0.47f, 0.68f, 0.476f, 0.592f, 2, LangKey("Tu_RIJRS_RoomCriteriaSearchBtnDesc"), false},
    {kOpenBoardChooser, 0.07f, 0.93f, 0.85f, 0.92f, 2, LangKey("Tu_RIJRS_BoardTypeDesc"), true},
    {{}, 0.07f, 0.93f, 0.347f, 0.847f, 2, LangKey("Tu_RIJRS_BoardShapeDesc"), true},
    {{}, 0.07f, 0.93f, 0.155f, 0.307f, 0, LangKey("Tu_RIJRS_BoardSizeDesc"), true},
    {{}, 0.193f, 0.82f, 0.066f, 0.142f, 0, LangKey("Tu_RIJRS_BoardShapeSizeSearch"), false},
    {With<MRS_RoomSearchListJoin>(
         [](MRS_RoomSearchListJoin& list) { list.RL_InitializeRoomListPnl(ExampleRooms()); }),
     0.05f, 0.95f, 0.249f, 0.811f, 2, LangKey("Tu_RIJRS_RoomSearchListPnlDesc"), true},
    {{}, 0.25f, 0.75f, 0.135f, 0.22f, 0, LangKey("Tu_RIJRS_ClkBackFinal"), false},
};

// Only the first row acts, bringing up the game canvas; the other eight just move the pointer, and
// a click anywhere advances each of them. The first two rows share a text on purpose of layout:
// one frames the band at the top of the screen, the other the band at the bottom.
const std::vector<Step> kGameIntroMainIcons = {
    {Scene(false, true, true), 0.0f, 1.0f, 0.855f, 0.995f, 2, LangKey("Tu_GIMI_PlayersTopUIDesc"), true},
    {{}, 0.0f, 1.0f, 0.06f, 0.26f, 0, LangKey("Tu_GIMI_PlayersTopUIDesc"), true},
    {{}, 0.29f, 0.71f, 0.775f, 0.825f, 2, LangKey("Tu_GIMI_FaceNameTxtDesc"), true},
    {{}, 0.37f, 0.63f, 0.085f, 0.235f, 0, LangKey("Tu_GIMI_TimerPnlDesc"), true},
    {{}, 0.02f, 0.275f, 0.08f, 0.145f, 0, LangKey("Tu_GIMI_SurrenderBtnDesc"), true, true},
    {{}, 0.73f, 0.98f, 0.19f, 0.253f, 0, LangKey("Tu_GIMI_ViewFaceIconDesc"), true, true},
    {{}, 0.22f, 0.365f, 0.12f, 0.2f, 0, LangKey("Tu_GIMI_EmojiBtnDesc"), true, true},
    {{}, 0.73f, 0.98f, 0.075f, 0.135f, 0, LangKey("Tu_GIMI_RotationSpeedBtnDesc"), true, true},
    {{}, 0.73f, 0.98f, 0.132f, 0.193f, 0, LangKey("Tu_GIMI_ZoomingBtnDesc"), true, true},
};

// Both rows frame the same middle part of the screen and each starts its own demonstration
// routine. Unlike Simulate, they leave the tutorial button enabled.
const std::vector<Step> kGameIntroControlBoard = {
    {Then(Scene(false, true, true),
          [](CtrlTutorial& t) {
              // The flag is raised before the routine is started, in the same order as in Simulate
              // and in the zooming row.
              t.isTimerOn = true;
              t.StartRoutine(t.GI_ShowBoardRotaion_Simulator());
          }),
     0.05f, 0.95f, 0.2f, 0.8f, 0, LangKey("Tu_GICB_RotateBoardDesc"), true},
    {[](CtrlTutorial& t) {
         t.isTimerOn = true;
         t.StartRoutine(t.GI_ShowBoardZooming_Simulator());
     },
     0.05f, 0.95f, 0.2f, 0.8f, 0, LangKey("Tu_GICB_ZoomingBoardDesc"), true},
};

const std::vector<Step> kGameIntroGamePlayRules = {
    {Then(Scene(false, true, true), OnBoard([](GameCntrl& game) { game.TH_PrepareCubeForPlaying(); })), 0.39f,
     0.61f, 0.43f, 0.57f, 2, LangKey("Tu_GIPR_GreenPointDesc"), true},
    {{}, 0.58f, 0.8f, 0.43f, 0.57f, 2, LangKey("Tu_GIPR_RedPointDesc"), true},
    {{}, 0.1f, 0.9f, 0.25f, 0.75f, 2, LangKey("Tu_GIPR_WhoGetPointDesc"), true},
    {{}, 0.6f, 0.81f, 0.54f, 0.58f, 0, LangKey("Tu_GIPR_ClkLineToHighlight"), false},
    {Highlight(16), 0.6f, 0.81f, 0.54f, 0.58f, 0, LangKey("Tu_GIPR_ClkLineToSelect"), false},
    {Colour(16), 0.6f, 0.81f, 0.54f, 0.58f, 0, LangKey("Tu_GIPR_ClkLine1stColorDesc"), true},
    {OpponentPlays(13), 0.77f, 0.83f, 0.43f, 0.57f, 3, LangKey("Tu_GIPR_Line2ndColorOpponentDesc"), true},
    {{}, 0.6f, 0.81f, 0.42f, 0.465f, 2, LangKey("Tu_GIPR_ClkLineToHighlight"), false},
    {Highlight(9), 0.6f, 0.81f, 0.42f, 0.465f, 2, LangKey("Tu_GIPR_ClkLineToSelect"), false},
    {Then(Colour(9), OpponentPlays(15)), 0.57f, 0.64f, 0.43f, 0.57f, 2, LangKey("Tu_GIPR_ClkLineToHighlight"),
     false},
    {Highlight(12), 0.57f, 0.64f, 0.43f, 0.57f, 2, LangKey("Tu_GIPR_LineSelectRedPointsDesc"), false},
    {Then(PlayerTakes(12, 5), Score(-1, -1)), 0.01f, 0.25f, 0.855f, 0.995f, 2,
     LangKey("Tu_GIPR_Lost1PointRedDesc"), true, true},
    {OpponentPlays(11), 0.37f, 0.425f, 0.44f, 0.57f, 2, LangKey("Tu_GIPR_Line3rdOpponent1Remain"), true},
    {{}, 0.38f, 0.625f, 0.425f, 0.46f, 2, LangKey("Tu_GIPR_ClkLineToHighlight"), false},
    {Highlight(8), 0.38f, 0.625f, 0.425f, 0.46f, 2, LangKey("Tu_GIPR_LineSelectGreenPointsDesc"), false},
    {Then(PlayerTakes(8, 4), Score(2, 1)), 0.01f, 0.25f, 0.855f, 0.995f, 2,
     LangKey("Tu_GIPR_Win2PointGreenDesc"), true, true},
    {{}, 0.75f, 0.997f, 0.0f, 0.06f, 0, LangKey("Tu_GIPR_ClickTutorialMenu"), false, true},
};

// Gives Script something lasting to refer to when there is no such sub-chapter, since it returns a
// reference.
const std::vector<Step> kNoSteps;

}  // namespace

// The index is the sub-chapter's number, and the order here must agree with the numbers given to
// RunStep below. Note that the robot script is entry 7, after the room interface (5) and the
// search (6), although it is built together with the new-room script.
const std::vector<CtrlTutorial::Step>& CtrlTutorial::Script(std::uint8_t subChapter) {
    // Holds addresses only, so no script is copied and the returned reference stays valid for the
    // whole run.
    static const std::vector<Step>* const kScripts[] = {
        &kMainMenuMainIcons,
        &kMainMenuProfile,
        &kMainMenuShop,
        &kMainMenuLeaderboard,
        &kRoomsIntroCreateRoom,
        &kRoomsIntroRoomInterface,
        &kRoomsIntroJoinRoomRandomSearch,
        &kRoomsIntroVSRobot,
        &kGameIntroMainIcons,
        &kGameIntroControlBoard,
        &kGameIntroGamePlayRules,
    };
    // Numbers 0 to 10 pick a script; 11 and above give the empty one instead of reading past the
    // array.
    return subChapter < std::size(kScripts) ? *kScripts[subChapter] : kNoSteps;
}

// Handles only its own four sub-chapters. With curSubChapter set to one from another chapter it
// returns false and runs no step; otherwise it passes on the result of RunStep.
bool CtrlTutorial::Chapter_MainMenu_NextStep() {
    switch (static_cast<SubChapterTags>(curSubChapter)) {
        case SubChapterTags::MainMenu_MainIcons:
            return MainMenu_MainIcons_NextStep();
        case SubChapterTags::MainMenu_Profile:
            return MainMenu_Profile_NextStep();
        case SubChapterTags::MainMenu_Shop:
            return MainMenu_Shop_NextStep();
        case SubChapterTags::MainMenu_Leaderboard:
            return MainMenu_LeaderBoard_NextStep();
        default:
            return false;
    }
}

// The case order follows the chapter, not the numbers: the four cases lead to RunStep with 4, 5, 6
// and 7.
bool CtrlTutorial::Chapter_RoomsIntro_NextStep() {
    switch (static_cast<SubChapterTags>(curSubChapter)) {
        case SubChapterTags::RoomsIntro_CreateRoom:
            return RoomsIntro_CreateRoom_NextStep();
        case SubChapterTags::RoomsIntro_RoomInterface:
            return RoomsIntro_RoomInterface_NextStep();
        case SubChapterTags::RoomsIntro_JoinRoomRandomSearch:
            return RoomsIntro_JoinRoomRandomSearch_NextStep();
        case SubChapterTags::RoomsIntro_VSRobot:
            return RoomsIntro_VSRobot_NextStep();
        default:
            return false;
    }
}

// A new sub-chapter needs a case in its chapter's switch, a method calling RunStep and an entry at
// the same position in Script.
bool CtrlTutorial::Chapter_GameIntro_NextStep() {
    switch (static_cast<SubChapterTags>(curSubChapter)) {
        case SubChapterTags::GameIntro_MainIcons:
            return GameIntro_MainIcons_NextStep();
        case SubChapterTags::GameIntro_ControlBoard:
            return GameIntro_ControlBoard_NextStep();
        case SubChapterTags::GameIntro_GamePlayRules:
            return GameIntro_GamePlayRules_NextStep();
        default:
            return false;
    }
}

// This number and those in the methods below are positions in Script's array; inserting a script
// in the middle shifts every later one.
bool CtrlTutorial::MainMenu_MainIcons_NextStep() {
    return RunStep(0);
}
bool CtrlTutorial::MainMenu_Profile_NextStep() {
    return RunStep(1);
}
bool CtrlTutorial::MainMenu_Shop_NextStep() {
    return RunStep(2);
}
bool CtrlTutorial::MainMenu_LeaderBoard_NextStep() {
    return RunStep(3);
}
bool CtrlTutorial::RoomsIntro_CreateRoom_NextStep() {
    return RunStep(4);
}
bool CtrlTutorial::RoomsIntro_RoomInterface_NextStep() {
    return RunStep(5);
}
bool CtrlTutorial::RoomsIntro_JoinRoomRandomSearch_NextStep() {
    return RunStep(6);
}
bool CtrlTutorial::RoomsIntro_VSRobot_NextStep() {
    return RunStep(7);
}
bool CtrlTutorial::GameIntro_MainIcons_NextStep() {
    return RunStep(8);
}
bool CtrlTutorial::GameIntro_ControlBoard_NextStep() {
    return RunStep(9);
}
// The last entry of the array, which has eleven.
bool CtrlTutorial::GameIntro_GamePlayRules_NextStep() {
    return RunStep(10);
}
