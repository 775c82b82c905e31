/*
 * Exercises the room criteria panel in its new-room, robot and search modes, from the values it
 * proposes to what a submit stores and sends. Tests open it through the main menu or its handler,
 * press buttons by path, and read the timer and land values from the names of their text objects.
 * Stored settings are read as the panel opens, so they must be written beforehand. Submitting a
 * new room sends message 11 and searching by room number sends message 17; refused input shows a
 * toast and sends neither.
 */
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/lobby/GameCardCtrl.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

constexpr const char* kPanel = "MainRoomScene/Canvas/RC_RoomCriteriaPnl/";
// A full path for looking objects up directly. Press adds kPanel itself, so its arguments start at
// PnlCriteriaHolder instead.
constexpr const char* kGroups = "MainRoomScene/Canvas/RC_RoomCriteriaPnl/PnlCriteriaHolder/Viewport/Content/";

class CriteriaPanel : public LobbyFixture {
protected:
    // The extra frames let the panel appear before it is checked. A failed assertion here leaves
    // this helper, not the test that called it.
    void Open(const char* button) {
        Click(std::string(kMain) + "CenterMainMenu_Holder/" + button);
        H().Step(3, kFrame);
        ASSERT_TRUE(Criteria().RC_RoomCriteriaPnl->ActiveInHierarchy());
    }
    // Presses one of the panel's buttons by its path below the panel.
    void Press(const std::string& path) { Click(std::string(kPanel) + path); }
    // The current value is kept as the name of the text object, and these three helpers read it
    // there. What the player sees is a separate text, which tests check through TextOf.
    std::string Timer() { return Criteria().RC_txtTimer->Object().name; }
    std::string Lowest() { return Criteria().RC_txtMinScore->Object().name; }
    std::string Highest() { return Criteria().RC_txtMaxScore->Object().name; }
};

TEST_F(CriteriaPanel, AFirstNewRoomProposesTwoPlayersThirtySecondsMinusOneToTwoPublicAndTheFirstCube) {
    OpenReturningLobby();
    Open("btnNewRoom");
    MRS_RoomCriteriaCtrl& criteria = Criteria();
    EXPECT_EQ(criteria.RC_SideTitle->GetKeyName(), "New_Room");
    // Indices count from zero and include the hidden btnPlayers1, so index 1 means two players.
    // Removing the hidden button would shift every stored index.
    EXPECT_EQ(criteria.ChosenIndex(criteria.RC_PlayersNumPnl), 1);
    EXPECT_FALSE(Object(std::string(kGroups) + "RC_PlayersNumPnl/Scroll View/Viewport/Content/btnPlayers1")
                     .ActiveSelf());
    EXPECT_EQ(criteria.ChosenIndex(criteria.RC_RoomPrivacyPnl), 0);
    EXPECT_FALSE(criteria.RC_RoomPass->Object().ActiveSelf());
    EXPECT_EQ(Timer(), "30");
    EXPECT_EQ(TextOf(*criteria.RC_txtTimer), "30");
    EXPECT_EQ(Lowest(), "-1");
    EXPECT_EQ(Highest(), "2");
    EXPECT_EQ(criteria.GameCardCtrlgame->boardData().boardShapeTag, 0);
    EXPECT_EQ(criteria.GameCardCtrlgame->boardSizeIndex(), 0);
    EXPECT_FALSE(criteria.RC_RobotLevelPnl->ActiveSelf());
    EXPECT_FALSE(criteria.SearchBy_Pnl->ActiveSelf());
}

TEST_F(CriteriaPanel, StoredCriteriaComeBackAndASizeTheBoardLacksFallsBackToTheFirst) {
    struct Row {
        const char* name;
        int shape;
        int size;
        std::uint16_t shownShape;
        std::uint8_t shownSize;
    };
    // A missing size falls back without losing the shape: the cube has sizes 0 and 1, so a stored
    // 2 becomes 0. An unknown shape such as 42 falls back to shape 0.
    const Row rows[] = {
        {"cube, second size", 0, 1, 0, 1},
        {"cube, a third size it lacks", 0, 2, 0, 0},
        {"pyramid, second size", 1, 1, 1, 1},
        {"a shape outside the catalogue", 42, 0, 0, 0},
    };
    // The player count is stored as an index, so 3 means four players. The timer and land values
    // are stored as strings, matching the object names they are restored to.
    settings.SetInt("RC_PlayersNumPnl", 3);
    settings.SetString("RC_TimerPnl", "45");
    settings.SetString("RC_MinScore", "-3");
    settings.SetString("RC_MaxScore", "3");
    OpenReturningLobby();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        settings.SetInt("RC_GameShapeTag", row.shape);
        settings.SetInt("RC_GameSizeIndx", row.size);
        // Calling the handler again for each row makes the panel read the settings just written,
        // without a return to the main menu.
        Criteria().RC_ClkNewRoomBtnMain();
        H().Step(3, kFrame);
        EXPECT_EQ(Criteria().GameCardCtrlgame->boardData().boardShapeTag, row.shownShape);
        EXPECT_EQ(Criteria().GameCardCtrlgame->boardSizeIndex(), row.shownSize);
        EXPECT_EQ(Criteria().ChosenIndex(Criteria().RC_PlayersNumPnl), 3);
        EXPECT_EQ(Timer(), "45");
        EXPECT_EQ(Lowest(), "-3");
        EXPECT_EQ(Highest(), "3");
    }
}

TEST_F(CriteriaPanel, TheTimerRunsFromFifteenToSixtyInStepsOfFive) {
    OpenReturningLobby();
    Open("btnNewRoom");
    // From 30, six presses reach 60 and the last two change nothing.
    for (int i = 0; i < 8; ++i) Press("PnlCriteriaHolder/Viewport/Content/RC_TimerPnl/TimerRow/btnPlus");
    EXPECT_EQ(Timer(), "60");
    std::vector<std::string> seen;
    // From 60, nine presses reach 15 and the remaining three change nothing.
    for (int i = 0; i < 12; ++i) {
        Press("PnlCriteriaHolder/Viewport/Content/RC_TimerPnl/TimerRow/btnMinus");
        seen.push_back(Timer());
    }
    EXPECT_EQ(seen.front(), "55");
    EXPECT_EQ(Timer(), "15");
    EXPECT_EQ(TextOf(*Criteria().RC_txtTimer), "15");
}

TEST_F(CriteriaPanel, LandValuesStayWithinMinusThreeAndThreeAndNeverShowZero) {
    OpenReturningLobby();
    Open("btnNewRoom");
    const std::string min = "PnlCriteriaHolder/Viewport/Content/RC_ScoreRangePnl/MinRow/";
    const std::string max = "PnlCriteriaHolder/Viewport/Content/RC_ScoreRangePnl/MaxRow/";
    struct Step {
        std::string button;
        const char* lowest;
        const char* highest;
    };
    // The rows share one panel, so each starts from the result of the row before and their order
    // matters. Zero is stepped over in one press, as when the lowest goes from 1 to -1. The two
    // values may meet, as at 2 and 2, but neither passes the other. With the lowest at -3, the
    // highest still stops at 1.
    const Step steps[] = {
        {min + "btnPlus", "1", "2"},   {min + "btnPlus", "2", "2"},   {min + "btnPlus", "2", "2"},
        {max + "btnMinus", "2", "2"},  {max + "btnPlus", "2", "3"},   {max + "btnPlus", "2", "3"},
        {min + "btnMinus", "1", "3"},  {min + "btnMinus", "-1", "3"}, {min + "btnMinus", "-2", "3"},
        {min + "btnMinus", "-3", "3"}, {min + "btnMinus", "-3", "3"}, {max + "btnMinus", "-3", "2"},
        {max + "btnMinus", "-3", "1"}, {max + "btnMinus", "-3", "1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        Press(step.button);
        EXPECT_EQ(Lowest(), step.lowest);
        EXPECT_EQ(Highest(), step.highest);
    }
}

TEST_F(CriteriaPanel, APrivateRoomWithLettersInItsPasswordIsRefusedAndTheFieldCleared) {
    OpenReturningLobby();
    Open("btnNewRoom");
    Press("PnlCriteriaHolder/Viewport/Content/RC_RoomPrivacyPnl/Scroll View/Viewport/Content/btnPrivate");
    ASSERT_TRUE(Criteria().RC_RoomPass->Object().ActiveSelf());
    // The values cover digits mixed with a letter, nothing at all, and letters alone. The sent
    // list is cleared for each so that the zero count belongs to that attempt.
    for (const char* password : {"12a4", "", "abc"}) {
        SCOPED_TRACE(password);
        sent.clear();
        Criteria().RC_RoomPass->SetText(password);
        Press("RC_SubmitSearchBtn");
        EXPECT_EQ(ToastKey(), "Enter_Password");
        EXPECT_EQ(Criteria().RC_RoomPass->GetText(), "");
        EXPECT_EQ(CountSent(11), 0u);
    }
    // A refused submit must not store criteria either, and the absent shape key shows that none of
    // the three attempts did.
    EXPECT_FALSE(settings.HasKey("RC_GameShapeTag"));
    Press("PnlCriteriaHolder/Viewport/Content/RC_RoomPrivacyPnl/Scroll View/Viewport/Content/btnPublic");
    EXPECT_FALSE(Criteria().RC_RoomPass->Object().ActiveSelf());
}

TEST_F(CriteriaPanel, ItsButtonsTakePressesInTheFrameThePanelAppears) {
    OpenReturningLobby();
    Click(std::string(kMain) + "CenterMainMenu_Holder/btnNewRoom");
    // Stops at the first frame in which the panel is active, unlike Open, which runs three frames.
    // The press that follows would be lost if the buttons were hooked up a frame later than the
    // panel appears.
    ASSERT_TRUE(H().RunUntil([&] { return Criteria().RC_RoomCriteriaPnl->ActiveInHierarchy(); }, 10, kFrame));
    Press("PnlCriteriaHolder/Viewport/Content/RC_RoomPrivacyPnl/Scroll View/Viewport/Content/btnPrivate");
    EXPECT_TRUE(Criteria().RC_RoomPass->Object().ActiveSelf());
    EXPECT_EQ(Criteria().ChosenIndex(Criteria().RC_RoomPrivacyPnl), 1);
}

TEST_F(CriteriaPanel, SubmittingANewRoomStoresTheCriteria) {
    OpenReturningLobby();
    Open("btnNewRoom");
    Press("PnlCriteriaHolder/Viewport/Content/RC_PlayersNumPnl/Scroll View/Viewport/Content/btnPlayers4");
    Press("PnlCriteriaHolder/Viewport/Content/RC_TimerPnl/TimerRow/btnPlus");
    // Sets the card to shape 4 and size index 2 directly, without going through the board chooser.
    Criteria().RC_UpdateGameCardSelection(4, 2);
    Press("RC_SubmitSearchBtn");
    // btnPlayers4 is stored as index 3, and one press of plus turns the proposed 30 into "35". The
    // land values were not touched, so the proposed -1 and 2 are stored as they are.
    EXPECT_EQ(settings.GetInt("RC_PlayersNumPnl"), 3);
    EXPECT_EQ(settings.GetInt("RC_GameShapeTag"), 4);
    EXPECT_EQ(settings.GetInt("RC_GameSizeIndx"), 2);
    EXPECT_EQ(settings.GetString("RC_TimerPnl"), "35");
    EXPECT_EQ(settings.GetString("RC_MinScore"), "-1");
    EXPECT_EQ(settings.GetString("RC_MaxScore"), "2");
    EXPECT_EQ(CountSent(11), 1u);
}

TEST_F(CriteriaPanel, TheRobotModeShowsTheRobotLevelsAndTheSearchModeTheRoomNumber) {
    OpenReturningLobby();
    Open("btnVsRobot");
    EXPECT_EQ(Criteria().RC_SideTitle->GetKeyName(), "VS_PC");
    EXPECT_TRUE(Criteria().RC_RobotLevelPnl->ActiveSelf());
    EXPECT_EQ(Criteria().ChosenIndex(Criteria().RC_RobotLevelPnl), 0);
    EXPECT_FALSE(Criteria().RC_PlayersNumPnl->ActiveSelf());
    // Leaves the robot mode through the panel's own back button, so the same panel is then
    // reopened in search mode and must hide or show its groups afresh.
    Click(std::string(kPanel) + "btnBack");
    Open("btnSearchRoom");
    EXPECT_EQ(Criteria().RC_SideTitle->GetKeyName(), "Search_Room");
    EXPECT_EQ(Criteria().RC_SubmitSearchBtn_txt->GetKeyName(), "Search");
    EXPECT_TRUE(Criteria().SearchBy_Pnl->ActiveSelf());
    EXPECT_TRUE(Criteria().RC_RoomIdPnl->ActiveSelf());
    EXPECT_FALSE(Criteria().RC_GameCard_RandomBtn_Holder->ActiveSelf());
    EXPECT_FALSE(Criteria().RC_TimerPnl->ActiveSelf());
    Press("RC_SubmitSearchBtn");
    EXPECT_EQ(ToastKey(), "Enter_Valid_ID");
    // Digits alone are not enough: 70000 is refused with the same toast as the empty field,
    // whereas 1234 goes through and sends one message.
    Criteria().RC_RoomId->SetText("70000");
    Press("RC_SubmitSearchBtn");
    EXPECT_EQ(ToastKey(), "Enter_Valid_ID");
    EXPECT_EQ(CountSent(17), 0u);
    Criteria().RC_RoomId->SetText("1234");
    Press("RC_SubmitSearchBtn");
    EXPECT_EQ(CountSent(17), 1u);
}

}  // namespace
