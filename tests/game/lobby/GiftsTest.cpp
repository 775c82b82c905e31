/*
 * Follows gifts from the count the lobby receives to the grid that shows them. Opening the lobby
 * as a signed-in player sends message 35, and a count above zero enables the gift button. Pressing
 * it sends message 36 and shows the waiting screen until StartShowGifts fills the panel; pressing
 * it again closes the panel. The guest flag must be set before the lobby opens, because the
 * request depends on it.
 */
#include <string>

#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/lobby/GiftCtrl.h"
#include "game/lobby/GiftUI.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

class Gifts : public LobbyFixture {
protected:
    GiftCtrl& Gift() { return Find<GiftCtrl>(); }
};

TEST_F(Gifts, FromTextsOfTheTwoHeadsShowTheirKeyAndTheLastCharacter) {
    OpenReturningLobby();
    struct Row {
        const char* from;
        const char* key;
        const char* shown;
    };
    // A head is recognised when exactly one character follows it, and that character is put into
    // the key's text. "Top_12" has two, so it is shown as it came under the "empty" key.
    const Row rows[] = {
        {"Login_3", "Login_", "Daily sign-in, day 3"},
        {"Top_1", "Top_", "Leaderboard rank 1"},
        {"Top_12", "empty", "Top_12"},
        {"Season", "empty", "Season"},
        {"", "empty", ""},
    };
    // One entry is created and reused by all rows, so each InitializeGiftUI call has to replace
    // what the row before left.
    Gift().giftEntryTemplate(*Gift().pnlContentHolder);
    GiftUI& entry = *Gift().pnlContentHolder->Child(0).GetComponent<GiftUI>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        entry.InitializeGiftUI({}, row.from, "25");
        EXPECT_EQ(entry.txtFrom->GetKeyName(), row.key);
        EXPECT_EQ(TextOf(*entry.txtFrom), row.shown);
        EXPECT_EQ(TextOf(*entry.txtQuan), "+25");
    }
}

TEST_F(Gifts, ACountOfZeroLeavesTheButtonDisabled) {
    User::isGuest = false;
    OpenReturningLobby();
    EXPECT_EQ(CountSent(35), 1u);
    auto* button = Gift().Object().GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(TextOf(*Gift().giftsQuan_txt), "0");
    // Delivers a new count directly, as a later answer would, and the button becomes usable
    // without reopening the lobby.
    Lobby().GiftNum(3);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(TextOf(*Gift().giftsQuan_txt), "3");
}

TEST_F(Gifts, GuestsNeverAskForGifts) {
    User::isGuest = true;
    OpenReturningLobby();
    EXPECT_EQ(CountSent(35), 0u);
}

TEST_F(Gifts, ThreeGiftsFillARowAndTheGridTakesItsSizeFromTheScrollArea) {
    OpenReturningLobby();
    Gift().Clk_btnGift();
    EXPECT_TRUE(WaitingShown());
    EXPECT_EQ(CountSent(36), 1u);
    bool received = false;
    // The three lists run in parallel, one position per gift. The second gift has kind 1, which is
    // why child 1 is later expected to carry the XP icon.
    Gift().StartShowGifts({"Login_1", "Login_2", "Top_3", "Login_4"}, {0, 1, 0, 0}, {100, 5, 250, 100},
                          [&] { received = true; });
    H().Step(8, kFrame);
    EXPECT_FALSE(WaitingShown());
    EXPECT_TRUE(Gift().giftPnl->ActiveSelf());
    ASSERT_EQ(Gift().pnlContentHolder->ChildCount(), 4u);

    const float width = Gift().ScrollView->GetComponent<engine::RectTransform>()->Size().x -
                        Gift().verticalPar->GetComponent<engine::RectTransform>()->Size().x;
    // With a width of 1000, the cell is floor(285.7) = 285 and the gap floor(145 / 4.5) = 32.
    // Three cells and four gaps take 983, so a row of three fits with some room to spare.
    const float cell = std::floor(width / 3.5f);
    const float gap = std::floor((width - cell * 3) / 4.5f);
    EXPECT_EQ(Gift().gridLayoutGroup->columnCount, 3);
    EXPECT_FLOAT_EQ(Gift().gridLayoutGroup->cellSize.x, cell);
    EXPECT_FLOAT_EQ(Gift().gridLayoutGroup->spacing.x, gap);
    EXPECT_FLOAT_EQ(Gift().gridLayoutGroup->padding.left, gap);
    auto top = [&](std::size_t i) {
        return Gift().pnlContentHolder->Child(i).GetComponent<engine::RectTransform>()->ScreenRect().YMax();
    };
    // Equal top edges put the first and third gifts in one row; the fourth, being lower, starts
    // the next.
    EXPECT_FLOAT_EQ(top(0), top(2));
    EXPECT_LT(top(3), top(2));
    EXPECT_EQ(Gift().pnlContentHolder->Child(1).GetComponent<GiftUI>()->imgIcon->sprite.name, "XP");

    Gift().Clk_btnGift();
    EXPECT_FALSE(Gift().giftPnl->ActiveSelf());
    EXPECT_TRUE(received);
    EXPECT_FALSE(Gift().Object().GetComponent<engine::Button>()->interactable);
}

}  // namespace
