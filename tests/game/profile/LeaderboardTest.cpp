// The leaderboard in the lobby scene: one request per visit, the split into the three rankings,
// ranks with ties, medals and gifts per tab, and the tutorial's sample players.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/protocol/Codec.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "engine/ui/Image.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/profile/MRS_Leaderboard.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

using protocol::LeaderboardEntry;
using protocol::LeaderBoardReply;
using protocol::MakeMessage;

// CountSent looks for this tag to tell how often the lobby asked for the rankings.
constexpr std::uint16_t kLeaderboardTag = 20;

// Rows are read through the children of playersUIList, by zero-based row and child name. L() looks
// the component up on every call instead of keeping a reference, which matters because the
// tutorial test rebuilds the whole scene halfway through.
class Leaderboard : public LobbyFixture {
protected:
    MRS_Leaderboard& L() { return Find<MRS_Leaderboard>(); }

    // The marker decides the ranking an entry lands in: 1 for the previous season, 0 for all
    // seasons, 2 for the current one. The colour is fixed because no test that uses these entries
    // looks at it.
    static LeaderboardEntry Entry(std::uint8_t marker, const char* name, std::uint32_t xp) {
        LeaderboardEntry entry;
        entry.marker = marker;
        entry.name = name;
        entry.color = 3;
        entry.totalXP = xp;
        return entry;
    }
    std::string RowText(int row, const char* child) {
        engine::SceneObject* object = L().playersUIList[static_cast<std::size_t>(row)]->Find(child);
        return TextOf(*object->GetComponentInChildren<TMPTextSetter>(true));
    }
    engine::SpriteHandle Medal(int row) {
        return L()
            .playersUIList[static_cast<std::size_t>(row)]
            ->Find("MedalCrownImg")
            ->GetComponent<engine::Image>()
            ->sprite;
    }
    // The "Gift" child is both the thing that is switched on or off and the place where RowText
    // finds the amount.
    bool GiftShown(int row) {
        return L().playersUIList[static_cast<std::size_t>(row)]->Find("Gift")->ActiveSelf();
    }
    std::size_t RowsShown() {
        std::size_t shown = 0;
        for (engine::SceneObject* row : L().playersUIList) shown += row->ActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(Leaderboard, TheReplySplitsIntoThreeRankingsWithSharedRanks) {
    OpenReturningLobby();
    Click(std::string(kMain) + "btnLeaderboard");
    // Opening sends one request and shows the waiting sign, which stays until the reply is handled
    // below.
    EXPECT_EQ(CountSent(kLeaderboardTag), 1u);
    EXPECT_TRUE(WaitingShown());

    LeaderBoardReply reply;
    reply.dateTime = "2026-12-20 10:00:00";
    // The three rankings arrive in one list and only the marker separates them. The equal scores
    // of 500 are there to force shared ranks.
    reply.players = {Entry(1, "Prev1", 900), Entry(1, "Prev2", 800), Entry(0, "All1", 500),
                     Entry(0, "All2", 500),  Entry(0, "All3", 400),  Entry(2, "Cur1", 500),
                     Entry(2, "Cur2", 500),  Entry(2, "Cur3", 400),  Entry(2, "Cur4", 300),
                     Entry(2, "Cur5", 200)};
    reply.leaderboardGiftsPrev = {1, 70};
    // The gift for rank r is element r, so element 0 is not an amount. Here rank 1 gets 50, rank 2
    // gets 20, and rank 3 is past the end and gets nothing.
    reply.leaderboardGiftsCurr = {2, 50, 20};
    // The reply is handed straight to the message handler, as if it had just arrived.
    Messages().r_Leaderboard(MakeMessage(reply));
    H().Step(1, kFrame);
    EXPECT_FALSE(WaitingShown());
    EXPECT_TRUE(L().mainLeaderboard_Pnl->ActiveSelf());
    EXPECT_EQ(L().LBplayers_PrevSeason.size(), 2u);
    EXPECT_EQ(L().LBplayers_AllSeason.size(), 3u);
    EXPECT_EQ(L().LBplayers_CurSeason.size(), 5u);
    EXPECT_EQ(L().GetMainHeaderSelectionName(), "CurrentSeason_Btn");
    EXPECT_EQ(RowsShown(), 5u);

    struct Row {
        int row;
        const char* rank;
        int medal;
        bool gift;
        const char* giftText;
    };
    // A tie does not use up a rank: 500, 500, 400, 300, 200 become 1, 1, 2, 3, 4. The medal index
    // is the rank less one, and players who share a rank each get its full gift, so +50 appears
    // twice.
    const Row rows[] = {{0, "1", 0, true, "+50"},
                        {1, "1", 0, true, "+50"},
                        {2, "2", 1, true, "+20"},
                        {3, "3", 2, false, ""},
                        {4, "4", 3, false, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(RowText(row.row, "Order_txt"), row.rank);
        EXPECT_EQ(Medal(row.row), L().medalCrownImgs[static_cast<std::size_t>(row.medal)]);
        EXPECT_EQ(GiftShown(row.row), row.gift);
        // The text is compared only where the gift is visible; what a hidden gift still holds does
        // not matter.
        if (row.gift) {
            EXPECT_EQ(RowText(row.row, "Gift"), row.giftText);
        }
    }
    EXPECT_EQ(RowText(2, "XP"), "400");
    // The reply gives the date year first with a time; the label shows it day first and drops the
    // time.
    EXPECT_EQ(TextOf(*L().LB_txtDate), "20-12-2026");

    Click("MainRoomScene/Canvas/mainLeaderboard_Pnl/AllSeason_Btn");
    EXPECT_EQ(L().GetMainHeaderSelectionName(), "AllSeason_Btn");
    EXPECT_EQ(RowsShown(), 3u);
    // All seasons has no gift list, so even the leaders show none.
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(GiftShown(row));
    // The third row again has rank 2, after two players with 500.
    EXPECT_EQ(RowText(2, "Order_txt"), "2");

    L().MainHeaderTitles_Clk("PrevSeason_Btn");
    EXPECT_EQ(RowsShown(), 2u);
    EXPECT_TRUE(GiftShown(0));
    // The previous season's gifts are {1, 70}, so rank 2 has no element and its gift is hidden.
    EXPECT_FALSE(GiftShown(1));
    EXPECT_EQ(RowText(0, "Gift"), "+70");
}

TEST_F(Leaderboard, AllMarkersZeroGoToTheAllSeasonsList) {
    OpenReturningLobby();
    // This calls the step behind the message handler directly, with both gift lists empty.
    L().LB_msgTopTen(
        std::chrono::system_clock::now(),
        {Player(0, "A", 2, 30, {}, {}), Player(0, "B", 2, 20, {}, {}), Player(0, "C", 2, 10, {}, {})}, {},
        {});
    EXPECT_TRUE(L().LBplayers_PrevSeason.empty());
    EXPECT_EQ(L().LBplayers_AllSeason.size(), 3u);
    EXPECT_TRUE(L().LBplayers_CurSeason.empty());
    // The panel starts on the current season, which got no players, so no row is shown although
    // three players are stored.
    EXPECT_EQ(RowsShown(), 0u);
}

TEST_F(Leaderboard, ALaterOpeningShowsTheStoredRankingsWithoutAsking) {
    OpenReturningLobby();
    L().LeaderboardBtn_Clk();
    // Storing an answer is what makes the second opening below skip the request.
    L().LB_msgTopTen(std::chrono::system_clock::now(), {Player(0, "A", 2, 30, {}, {})}, {}, {});
    L().BackToMain_Clk();
    EXPECT_FALSE(L().mainLeaderboard_Pnl->ActiveSelf());
    EXPECT_TRUE(Lobby().pnlMain->ActiveSelf());
    L().LeaderboardBtn_Clk();
    // The count is still the one from the first visit.
    EXPECT_EQ(CountSent(kLeaderboardTag), 1u);
    EXPECT_TRUE(L().mainLeaderboard_Pnl->ActiveSelf());
    EXPECT_FALSE(WaitingShown());
}

TEST_F(Leaderboard, AnUnknownTabIsAnError) {
    OpenReturningLobby();
    L().UpdateMainHeaderSelectionBtnColor("Other_Btn");
    EXPECT_EQ(L().GetMainHeaderSelectionName(), "Error");
    EXPECT_EQ(ToastKey(), "Error");
}

TEST_F(Leaderboard, TheTutorialBuildsTenSamplePlayersPerRanking) {
    // Language 1 gives English sample names and 0 gives Arabic ones.
    for (const std::uint8_t language : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(language));
        OpenReturningLobby(language);
        L().TutorialHelper_PrepareTop10Players();
        EXPECT_TRUE(H().Log().Contains("r_Leaderboard: players count = 30"));
        // Stops the test on a wrong size, because elements 0 and 9 are read below.
        ASSERT_EQ(L().LBplayers_CurSeason.size(), 10u);
        EXPECT_EQ(L().LBplayers_PrevSeason.size(), 10u);
        EXPECT_EQ(L().LBplayers_AllSeason.size(), 10u);
        EXPECT_EQ(L().LBplayers_CurSeason[0].name, language == 1 ? "Player1" : "اللاعب1");
        EXPECT_EQ(L().LBplayers_CurSeason[9].totalXP, 100u);
        for (const Player& player : L().LBplayers_AllSeason) {
            // The colours with a material run from 2 to 16; 0 and 1 belong to the default lines.
            EXPECT_GE(player.colorInRoom, 2);
            EXPECT_LE(player.colorInRoom, 16);
        }
        EXPECT_EQ(L().leaderboardGiftsCurr, (std::vector<std::uint16_t>{0, 300, 200, 100}));
        // Row 2 has rank 3 and so takes element 3, which is 100. Row 3 would need an element 4, so
        // its gift is hidden.
        EXPECT_EQ(RowText(2, "Gift"), "+100");
        EXPECT_FALSE(GiftShown(3));
        EXPECT_EQ(CountSent(kLeaderboardTag), 0u);
        // The second language needs a fresh lobby, so the fixture is taken down and set up by
        // hand. SetUp must come last, because the test runner calls TearDown once more after the
        // body ends.
        TearDown();
        SetUp();
    }
}

}  // namespace
