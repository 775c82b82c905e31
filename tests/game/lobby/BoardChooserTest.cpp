/*
 * Checks which shapes and sizes the lobby's board chooser lists, which shapes it locks, and when
 * ads points let a player take a board above their level. Tests open the lobby, initialise the
 * chooser with a callback and a flag that adds the "any" entries, then select by click or direct
 * call. Entries are recognised by their button names, which hold the shape or size as decimal
 * text. The outcome also depends on User's level and ads points, which are shared static state and
 * must be set before the press or draw that reads them.
 */
#include <string>

#include "engine/ui/Image.h"
#include "game/lobby/GameCardCtrl.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

constexpr const char* kChooser = "MainRoomScene/Canvas/boardShapeSize_Pnl/";

class BoardChooser : public LobbyFixture {
protected:
    // Collects the names of the active buttons in list order; true reads the shapes and false the
    // sizes. Inactive entries are skipped because the lists can hold buttons the current tab does
    // not use.
    std::vector<std::string> ShownNames(bool shapes) {
        std::vector<std::string> names;
        if (shapes) {
            for (auto& entry : Chooser().boardShapeUIList) {
                if (entry.button->ActiveSelf()) names.push_back(entry.button->name);
            }
        } else {
            for (auto& entry : Chooser().boardSizeUIList) {
                if (entry.button->ActiveSelf()) names.push_back(entry.button->name);
            }
        }
        return names;
    }
};

TEST_F(BoardChooser, TabsListTheShapesOfTheirDimensionWithTheirSizes) {
    OpenReturningLobby();
    Chooser().InitializeBoardShapeSizePnl([](std::uint16_t, std::uint8_t) {}, false);
    // firstSizes belongs to the first shape of the row, because pressing a tab also selects that
    // shape. For example, 2D_Btn lists 2, 4 and 5, selects shape 2, and so shows the single size
    // 0.
    struct Row {
        const char* tab;
        std::vector<std::string> shapes;
        std::vector<std::string> firstSizes;
    };
    const Row rows[] = {
        {"All_Btn", {"0", "1", "2", "3", "4", "5"}, {"0", "1"}},
        {"2D_Btn", {"2", "4", "5"}, {"0"}},
        {"3D_Btn", {"0", "1", "3"}, {"0", "1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tab);
        Click(std::string(kChooser) + row.tab);
        EXPECT_EQ(ShownNames(true), row.shapes);
        EXPECT_EQ(ShownNames(false), row.firstSizes);
        EXPECT_EQ(Chooser().ChosenShape(), static_cast<std::uint16_t>(std::stoi(row.shapes.front())));
    }
}

TEST_F(BoardChooser, TheAnyShapeChoiceLeavesOnlyTheAnySize) {
    OpenReturningLobby();
    // The true flag puts 65535 ahead of the real shapes and selects it. Those are the largest
    // values of the 16-bit shape and, with 255, of the 8-bit size. While 65535 is chosen no real
    // size is listed, as sizes depend on the shape.
    Chooser().InitializeBoardShapeSizePnl(nullptr, true);
    EXPECT_EQ(Chooser().saveSearchBtn_txt->GetKeyName(), "Search");
    EXPECT_EQ(ShownNames(true), (std::vector<std::string>{"65535", "0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(Chooser().ChosenShape(), 65535);
    EXPECT_EQ(ShownNames(false), std::vector<std::string>{"255"});
    EXPECT_EQ(Chooser().boardSizeUIList[0].txt->GetKeyName(), "Any_QMark");
    EXPECT_FALSE(Chooser().boardShapeUIList[0].button->Find("Lock_img")->ActiveSelf());

    // A real shape brings in its own sizes after 255, yet 255 stays chosen until a size is
    // selected.
    Chooser().SelectBoardShape("0");
    EXPECT_EQ(ShownNames(false), (std::vector<std::string>{"255", "0", "1"}));
    EXPECT_EQ(Chooser().ChosenSize(), 255);
    Chooser().SelectBoardSize("1");
    EXPECT_EQ(Chooser().ChosenSize(), 1);
}

TEST_F(BoardChooser, ShapesAboveThePlayersLevelCarryALock) {
    OpenReturningLobby();
    Chooser().InitializeBoardShapeSizePnl([](std::uint16_t, std::uint8_t) {}, false);
    const BoardLevelManager boards;
    for (auto& entry : Chooser().boardShapeUIList) {
        // Hidden entries are passed over before std::stoi, which throws on a name that is not a
        // number.
        if (!entry.button->ActiveSelf()) continue;
        const auto shape = static_cast<std::uint16_t>(std::stoi(entry.button->name));
        SCOPED_TRACE(entry.button->name);
        // The literal 1 is the player's level in this lobby, so a board available from level 1 has
        // no lock and one from level 2 has.
        EXPECT_EQ(entry.button->Find("Lock_img")->ActiveSelf(), 1 < boards.GetBoardLevelToBeAvailable(shape));
    }
}

TEST_F(BoardChooser, ABoardThreeLevelsUpNeedsThreeAdsPointsAndExactlyThreeOfferNoContinue) {
    OpenReturningLobby();
    // Level 1 against a board of level 4 (or the player brought down so the gap is three).
    const BoardLevelManager boards;
    std::uint16_t shape = 0;
    std::uint8_t unlock = 0;
    // Finds the board with the highest unlock level; the strict comparison keeps the first one on
    // a tie.
    for (const auto& member : boards.Members()) {
        if (boards.GetBoardLevelToBeAvailable(member.value) > unlock) {
            shape = member.value;
            unlock = boards.GetBoardLevelToBeAvailable(member.value);
        }
    }
    ASSERT_GE(unlock, 4) << "the catalogue has no board three levels above the first";
    // A total XP that puts the player three levels below the board.
    std::uint32_t total = 0;
    // Adds the XP of the levels below the target, unlock - 3. With unlock 6 it adds levels 1 and 2
    // and the player reaches level 3; with unlock 4 the loop does not run and the player stays at
    // level 1. An unlock below 4 would make the subtraction useless, hence the assertion above.
    for (std::uint32_t level = 1; level < static_cast<std::uint32_t>(unlock - 3); ++level) {
        total += XP_Levels_Calculator::GetXPRequiredForCurrentLevel(level);
    }
    User::xp_lv.UpdateCurrentLevelXP(total);
    ASSERT_EQ(User::xp_lv.level + 3, unlock);
    ASSERT_EQ(BoardLevelManager::GetAdsPointRequiredToPlay(User::xp_lv.level, unlock), 3);

    // An optional tells a callback that never ran apart from one that delivered shape 0 and size
    // 0.
    std::optional<std::pair<std::uint16_t, std::uint8_t>> chosen;
    Chooser().InitializeBoardShapeSizePnl([&](std::uint16_t s, std::uint8_t z) { chosen = {s, z}; }, false);
    Chooser().SelectBoardShape(std::to_string(shape));
    struct Row {
        std::uint8_t points;
        bool continueOffered;
    };
    // The requirement is 3, so the rows sit just below, on and just above it. Meeting it exactly
    // still offers no continue button. Showing and closing the popup must not run the callback in
    // any row.
    for (const Row row : {Row{2, false}, Row{3, false}, Row{4, true}}) {
        SCOPED_TRACE(static_cast<int>(row.points));
        User::adsPoints = row.points;
        Click(std::string(kChooser) + "btnSaveSearch");
        ASSERT_TRUE(PopupShown());
        EXPECT_EQ(PopupKey(), "empty");
        EXPECT_EQ(PopupText(), MRS_BoardShapeSizeCtrl::AdsPointsSentence(1, unlock, row.points, 3));
        EXPECT_EQ(PopupRightShown(), row.continueOffered);
        ClosePopup();
        EXPECT_FALSE(chosen.has_value());
    }
    User::adsPoints = 4;
    Click(std::string(kChooser) + "btnSaveSearch");
    // Btn2 is the continue button offered with four points. Pressing it delivers the choice and
    // closes the chooser.
    Click("Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn2");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->first, shape);
    EXPECT_FALSE(Chooser().boardShapeSize_Pnl->ActiveSelf());
}

TEST_F(BoardChooser, TheAdsPointsSentenceInEachLanguage) {
    EXPECT_EQ(MRS_BoardShapeSizeCtrl::AdsPointsSentence(1, 9, 2, 3),
              "Selected board will be available on level (9). You have (2) Ads-points and (3) required to "
              "play this "
              "board.");
    // Language 1 gives the English sentence and 0 the Arabic one, while 7 gives an error text
    // instead. The Arabic is matched in pieces that tie each number to its neighbouring word, so
    // swapped numbers would be noticed.
    const std::string arabic = MRS_BoardShapeSizeCtrl::AdsPointsSentence(0, 9, 2, 3);
    EXPECT_NE(arabic.find("المستوى(9)"), std::string::npos);
    EXPECT_NE(arabic.find("تمتلك(2)"), std::string::npos);
    EXPECT_NE(arabic.find("(3)لتلعب"), std::string::npos);
    EXPECT_EQ(MRS_BoardShapeSizeCtrl::AdsPointsSentence(7, 9, 2, 3), "Error: BSSC-011");
}

TEST_F(BoardChooser, TheRandomBoardAcceptsALockedBoardWhenThePointsReachTheRequirement) {
    OpenReturningLobby();
    // The draw changes the card on the new-room panel, so that panel is opened and given a few
    // frames first.
    Criteria().RC_ClkNewRoomBtnMain();
    H().Step(3, kFrame);
    const BoardLevelManager boards;
    int popups = 0;
    int draws = 0;
    User::adsPoints = 5;
    for (; draws < 40; ++draws) {
        Criteria().RC_ClkRandomGameCard();
        if (PopupShown()) ++popups;
        ClosePopup();
    }
    EXPECT_EQ(popups, 0) << "five points cover every board";
    User::adsPoints = 0;
    // With no points, a popup is expected exactly when the drawn board is above the player's
    // level. The flag proves that at least one such board came up; without it, forty unlocked
    // draws would pass and test nothing.
    bool lockedSeen = false;
    for (int i = 0; i < 40; ++i) {
        Criteria().RC_ClkRandomGameCard();
        const auto& card = *Criteria().GameCardCtrlgame;
        const bool locked = User::xp_lv.level < card.boardData().levelToBeAvailable;
        EXPECT_LT(card.boardSizeIndex(), card.boardData().boardSizes.size());
        EXPECT_EQ(PopupShown(), locked);
        if (locked) {
            lockedSeen = true;
            EXPECT_EQ(PopupKey(), "AdsPoint_NotEnough");
            EXPECT_EQ(PopupLeftKey(), "Ads_Show");
        }
        // Closing after each draw keeps an old popup from being counted for the next board.
        ClosePopup();
    }
    EXPECT_TRUE(lockedSeen);
}

}  // namespace
