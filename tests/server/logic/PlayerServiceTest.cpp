/*
 * Checks what players can do outside a match: buy items, change the profile, earn coins with
 * videos, collect gifts and read the leaderboard and the online counters. A test sends a request
 * under a client number, takes the reply and then looks into the store, so that an answer that
 * differs from the saved data is noticed. Two tests run the logic on a FaultyStore, where a chosen
 * store call fails, to show that a purchase or a gift collection happens completely or not at all.
 * Waiting times and season ends are reached by moving clock_.
 */
#include <string>
#include <vector>

#include "core/protocol/PlayerServiceMessages.h"
#include "server/logic/LogicContext.h"
#include "server/logic/WallClock.h"
#include "tests/server/logic/FaultyStore.h"
#include "tests/server/logic/LogicTestKit.h"

namespace server::logic_test {
namespace {

using Values = std::vector<std::uint16_t>;

class PlayerServices : public LogicTest {
protected:
    // The name must already be registered, because the lookup result is dereferenced directly.
    std::int64_t AccountId(const std::string& name) { return Store().FindAccountByName(name)->id; }

    protocol::ShopPurchaseReply Buy(ClientId client, std::uint8_t kind, std::uint16_t value) {
        // The cast lets a test send numbers outside the enum, such as kind 9, and so reach the
        // refusal of unknown kinds.
        Send(client, protocol::ShopPurchaseRequest{static_cast<Tags::ShopItemType>(kind), value});
        return Take<protocol::ShopPurchaseReply>(client);
    }
    protocol::ProfileDataChangedReply ChangeProfile(ClientId client, std::uint16_t icon, std::uint16_t frame,
                                                    const Values& colors) {
        Send(client, protocol::ProfileDataChangedRequest{icon, frame, colors});
        return Take<protocol::ProfileDataChangedReply>(client);
    }
    // Season number of 2026-03-10 12:00:00, the time shown in the leaderboard reply below. It is
    // fixed, so it still names the starting season after a test has advanced clock_.
    int Season() const { return WallClock::Season(1773144000); }
};

TEST_F(PlayerServices, PurchasesAtCatalogPrices) {
    SignedInPlayer("PlayerOne", 1);
    struct Case {
        std::uint8_t kind;
        std::uint16_t value;
        std::uint8_t result;
        std::uint32_t coinsAfter;
    };
    // The rows run in this order on one account, and each starts with the coins the previous one
    // left: 1000 - 100 = 900, then 900 - 750 = 150. Results are 3 for bought, 2 for already owned,
    // 1 for too few coins and 4 for something that cannot be bought. Moving a row changes the
    // balances after it.
    const std::vector<Case> cases = {
        {0, 6, 3, 900},   // black, 100
        {0, 6, 2, 900},   // already owned
        {0, 2, 2, 900},   // free colours are owned by everyone
        {1, 4, 3, 150},   // ghost icon, 750
        {2, 1, 1, 150},   // green frame, 500: not enough coins
        {1, 0, 2, 150},   // free icon
        {0, 17, 4, 150},  // no such colour
        {1, 11, 4, 150},  // no such icon
        {3, 1, 4, 150},   // items are not sold
        {9, 1, 4, 150},   // no such kind
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << int{row.kind} << "/" << row.value);
        const auto reply = Buy(1, row.kind, row.value);
        EXPECT_EQ(Byte(reply.result), row.result);
        // The balance in the reply is compared only for a completed purchase; the stored balance
        // is checked for every row, so a refusal that took coins would show.
        if (row.result == 3) {
            EXPECT_EQ(reply.coins, row.coinsAfter);
        }
        EXPECT_EQ(Store().FindAccountById(AccountId("PlayerOne"))->coins, row.coinsAfter);
    }
    EXPECT_EQ(Byte(Buy(1, 0, 7).result), 1);  // purple, 300: not enough for 150 coins
    // The store lists bought items only: the free colour 2 and the free icon 0 count as owned
    // above but do not appear here. The frame list is empty because the one attempt failed for
    // lack of coins.
    EXPECT_EQ(Store().OwnedItems(AccountId("PlayerOne"), 0), Values{6});
    EXPECT_EQ(Store().OwnedItems(AccountId("PlayerOne"), 1), Values{4});
    EXPECT_EQ(Store().OwnedItems(AccountId("PlayerOne"), 2), Values{});
}

TEST_F(PlayerServices, PurchaseReplyListsEverythingBought) {
    SignedInPlayer("PlayerOne", 1);
    Buy(1, 2, 3);
    // The second purchase is of another kind than the first, and its reply must still list the
    // frame bought before.
    const auto reply = Buy(1, 0, 8);
    EXPECT_EQ(Byte(reply.result), 3);
    EXPECT_EQ(reply.coins, 1000u - 500u - 300u);
    EXPECT_EQ(reply.colorsListPay, Values{8});
    // A kind with nothing bought goes out as a single 0, while the store returns an empty list for
    // it.
    EXPECT_EQ(reply.iconsValueListPayed, Values{0});  // no icon bought
    EXPECT_EQ(reply.framesValueListPayed, Values{3});
}

TEST_F(PlayerServices, APurchaseFailingHalfWayChangesNothing) {
    // Starts the logic again on the wrapped store. This has to come before the sign-in, which
    // belongs to the running logic, and before FaultyStore::Current() is used.
    StartLogicWrapped<FaultyStore>();
    SignedInPlayer("PlayerOne", 1);
    // Set after the sign-in, so that only the purchase meets the failure.
    FaultyStore::Current()->FailOn("AddOwnedItem");
    EXPECT_EQ(Byte(Buy(1, 0, 6).result), 4);
    const auto account = Store().FindAccountById(AccountId("PlayerOne"));
    // Colour 6 costs 100, so a purchase that kept the payment without the item would leave 100
    // coins fewer here.
    EXPECT_EQ(account->coins, options_.newAccountCoins);
    EXPECT_TRUE(Store().OwnedItems(account->id, 0).empty());
    EXPECT_TRUE(LogContains("nothing changed"));
}

TEST_F(PlayerServices, ACommitThatFailsChangesNothing) {
    StartLogicWrapped<FaultyStore>();
    SignedInPlayer("PlayerOne", 1);
    // The failure lasts for more than one call: both the purchase and the gift collection below
    // run into it.
    FaultyStore::Current()->FailOn("Commit");
    EXPECT_EQ(Byte(Buy(1, 1, 2).result), 4);
    Send(1, protocol::GiftArrayRequest{});
    EXPECT_EQ(Byte(Take<protocol::GiftArrayReply>(1).result), 0);
    const auto account = Store().FindAccountById(AccountId("PlayerOne"));
    EXPECT_EQ(account->coins, options_.newAccountCoins);
    EXPECT_TRUE(Store().OwnedItems(account->id, 1).empty());
    // The sign-in gift is still waiting, so the failed collection has neither paid it out nor lost
    // it.
    EXPECT_EQ(Store().GiftCount(account->id), 1);
}

TEST_F(PlayerServices, ProfileChangesOnlyWithOwnedItems) {
    SignedInPlayer("PlayerOne", 1);
    Buy(1, 0, 6);
    Buy(1, 1, 2);
    struct Case {
        std::uint16_t icon;
        std::uint16_t frame;
        Values colors;
        std::uint8_t status;
    };
    // The rows share one profile. The first is accepted and saves icon 2 with colours 6, 5, 4, 3;
    // each refused row after it must leave exactly that in place. The last row goes back to free
    // items and shows that the refusals did not block later changes.
    const std::vector<Case> cases = {
        {2, 0, {6, 5, 4, 3}, 2},    {3, 0, {2, 3, 4, 5}, 0},  // icon not owned
        {0, 1, {2, 3, 4, 5}, 0},                              // frame not owned
        {0, 0, {7, 3, 4, 5}, 0},                              // colour not owned
        {0, 0, {2, 2, 4, 5}, 0},                              // the four colours must differ
        {0, 0, {2, 3, 4}, 0},                                 // four of them
        {0, 0, {2, 3, 4, 5, 6}, 0}, {0, 0, {1, 3, 4, 5}, 0},  // not a colour
        {0, 0, {5, 4, 3, 2}, 2},
    };
    // The profile expected in the store, updated only by accepted rows.
    std::uint16_t savedIcon = 0;
    Values savedColors = {2, 3, 4, 5};
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.icon << "/" << row.frame << "/" << row.colors.size());
        const auto reply = ChangeProfile(1, row.icon, row.frame, row.colors);
        EXPECT_EQ(Byte(reply.status), row.status);
        if (row.status == 2) {
            savedIcon = row.icon;
            savedColors = row.colors;
        }
        // The reply always carries what is saved.
        EXPECT_EQ(reply.iconTagValueSelected, savedIcon);
        // No accepted row chooses another frame, so the saved one stays 0 even after the row that
        // asks for frame 1.
        EXPECT_EQ(reply.frameTagValueSelected, 0);
        EXPECT_EQ(reply.selectedColor, savedColors);
    }
}

TEST_F(PlayerServices, RewardedVideosCreditCoinsAndAdsPoints) {
    SignedInPlayer("PlayerOne", 1);
    std::uint32_t coins = options_.newAccountCoins;
    // Twelve rounds go past the limit of ten points: videos 11 and 12 still earn coins, while
    // adsPoints stays at 10.
    for (int video = 1; video <= 12; ++video) {
        SCOPED_TRACE(video);
        Send(1, protocol::AdsShownRequest{});
        const auto reply = Take<protocol::AdsShownReply>(1);
        ASSERT_EQ(Byte(reply.result), 1);
        coins += options_.rewardedVideoCoins;
        EXPECT_EQ(reply.coins, coins);
        const std::string date = reply.lastAdsShown;
        EXPECT_EQ(reply.adsPoints, std::min(video, 10));

        // Too soon for the next one: the answer names the last credited video.
        clock_.Advance(options_.rewardedVideoWait - std::chrono::seconds(1));
        // Asks one second before the wait is over. The missing second is added below, so the next
        // round comes exactly at the end of the wait and must be credited. It also shows that a
        // refused request does not start the wait again.
        Send(1, protocol::AdsShownRequest{});
        const auto early = Take<protocol::AdsShownReply>(1);
        EXPECT_EQ(Byte(early.result), 0);
        EXPECT_EQ(early.lastAdsShown, date);
        clock_.Advance(std::chrono::seconds(1));
    }
}

TEST_F(PlayerServices, GiftsAreCountedAndCollectedOnce) {
    SignedInPlayer("PlayerOne", 1);
    const std::int64_t id = AccountId("PlayerOne");
    ASSERT_TRUE(Store().AddGift(id, GiftRecord{"Top_2", 1, 200}));  // experience
    Send(1, protocol::GiftNumRequest{});
    // The gift from the sign-in and the one added above.
    EXPECT_EQ(Take<protocol::GiftNumReply>(1).GiftsNum, 2);

    Send(1, protocol::GiftArrayRequest{});
    const auto reply = Take<protocol::GiftArrayReply>(1);
    EXPECT_EQ(Byte(reply.result), 1);
    EXPECT_EQ(reply.totalXP, 200u);
    EXPECT_EQ(reply.coins, options_.newAccountCoins + options_.dailyGiftCoins[1]);
    // The three lists run in parallel, one position for each gift: position 0 is the sign-in gift
    // with type 0, coins, and position 1 is the added gift with type 1, experience, and quantity
    // 200.
    EXPECT_EQ(reply.gFrom, (std::vector<std::string>{"Login_1", "Top_2"}));
    EXPECT_EQ(reply.gType, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(reply.gKeyQuan, (Values{options_.dailyGiftCoins[1], 200}));

    Send(1, protocol::GiftNumRequest{});
    EXPECT_EQ(Take<protocol::GiftNumReply>(1).GiftsNum, 0);
    // Collecting with nothing left still succeeds. totalXP is the account's total and not the sum
    // of this collection, so it stays at 200; 400 would mean the gift was counted twice.
    Send(1, protocol::GiftArrayRequest{});
    const auto empty = Take<protocol::GiftArrayReply>(1);
    EXPECT_EQ(Byte(empty.result), 1);
    EXPECT_EQ(empty.totalXP, 200u);
    // Gift experience counts for the season.
    EXPECT_EQ(Store().TopBySeasonXp(Season(), 10).at(0).xp, 200u);
}

TEST_F(PlayerServices, LeaderboardListsThreeRankingsAndSeasonsEndWithGifts) {
    const std::vector<std::string> names = {"Alpha", "Bravo", "Charlie", "Delta"};
    ClientId client = 1;
    for (const std::string& name : names) {
        SignedInPlayer(name, client++);
    }
    // Last season's experience, then this season's.
    ASSERT_TRUE(Store().AddExperience(AccountId("Alpha"), 50, Season() - 1));
    // Experience is stored for a season, so the two seasons get different rankings while the total
    // adds them up.
    ASSERT_TRUE(Store().AddExperience(AccountId("Bravo"), 70, Season() - 1));
    ASSERT_TRUE(Store().AddExperience(AccountId("Charlie"), 500, Season()));
    ASSERT_TRUE(Store().AddExperience(AccountId("Delta"), 100, Season()));

    Send(1, protocol::LeaderBoardRequest{});
    const auto reply = Take<protocol::LeaderBoardReply>(1);
    EXPECT_EQ(reply.dateTime, "2026-03-10 12:00:00");
    const Values gifts(options_.seasonGifts.begin(), options_.seasonGifts.end());
    EXPECT_EQ(reply.leaderboardGiftsPrev, gifts);
    EXPECT_EQ(reply.leaderboardGiftsCurr, gifts);
    const std::vector<protocol::LeaderboardEntry>& entries = reply.players;
    for (const protocol::LeaderboardEntry& entry : entries) {
        EXPECT_EQ(entry.color, 2);  // main colour
    }
    // The reply joins three rankings in one list. In the season parts the marker is the place, in
    // the all-seasons part it is 0. Last season has Bravo with 70 before Alpha with 50; all
    // seasons give 500, 100, 70, 50; this season has only Charlie and Delta. The index in the
    // checks below therefore fixes both the order within a ranking and the order of the rankings.
    const std::vector<std::pair<std::uint8_t, std::string>> expected = {
        {1, "Bravo"},   {2, "Alpha"},                              // previous season
        {0, "Charlie"}, {0, "Delta"}, {0, "Bravo"}, {0, "Alpha"},  // all seasons
        {1, "Charlie"}, {2, "Delta"},                              // this season
    };
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(entries[index].marker, expected[index].first) << index;
        EXPECT_EQ(entries[index].name, expected[index].second) << index;
    }
    EXPECT_EQ(entries[2].totalXP, 500u);
    // Last season ended before this request: its best players have their gifts.
    EXPECT_EQ(Store().Gifts(AccountId("Bravo")).back().from, "Top_1");
    EXPECT_EQ(Store().Gifts(AccountId("Alpha")).back().from, "Top_2");

    // This season ends on the first of next month: its best players get their gifts, once.
    clock_.Advance(std::chrono::hours(24 * 22));
    Logic().OnTick(clock_.Now());
    // The second tick at the same time must give nothing more, which the exact gift counts below
    // check.
    Logic().OnTick(clock_.Now());
    const auto charlie = Store().Gifts(AccountId("Charlie"));
    ASSERT_EQ(charlie.size(), 2u);  // the sign-in gift and the season's first place
    EXPECT_EQ(charlie[1].from, "Top_1");
    EXPECT_EQ(charlie[1].quantity, options_.seasonGifts[1]);
    EXPECT_EQ(Store().Gifts(AccountId("Delta")).back().from, "Top_2");
    // Alpha and Bravo keep the sign-in gift and last season's gift. They earned nothing this
    // season, so its end adds none.
    EXPECT_EQ(Store().Gifts(AccountId("Alpha")).size(), 2u);
    EXPECT_EQ(Store().Gifts(AccountId("Bravo")).size(), 2u);
}

TEST_F(PlayerServices, SamplePlayersFillOnlyADatabaseWithoutPlayers) {
    // Has to be set before StartLogic, since the sample players are added while the logic starts.
    options_.demoPlayers = true;
    StartLogic();
    // The limit of 20 is above the expected number, so the size counts all players in the ranking
    // and not just the limit.
    const std::vector<RankingEntry> seeded = Store().TopBySeasonXp(Season(), 20);
    ASSERT_EQ(seeded.size(), 8u);
    EXPECT_EQ(seeded[0].name, "Layla");
    EXPECT_EQ(seeded[1].xp, seeded[2].xp) << "a tie on the board";
    EXPECT_FALSE(Store().TopBySeasonXp(Season() - 1, 20).empty()) << "last season has its ranking too";
    EXPECT_GT(Store().TopByTotalXp(1).at(0).xp, seeded[0].xp) << "earlier seasons count in all seasons";
    EXPECT_EQ(Store().FindAccountByName("Layla")->verifier, "") << "nobody signs in as a sample player";

    // A restart on the same database adds nobody.
    SignedInPlayer("Visitor", 1);
    StartLogic();
    // Eight sample players and the visitor, who is listed without having earned any experience.
    EXPECT_EQ(Store().TopByTotalXp(20).size(), 9u);
}

TEST_F(PlayerServices, SamplePlayersStayOutOfADatabaseThatHasPlayers) {
    SignedInPlayer("Visitor", 1);
    options_.demoPlayers = true;
    StartLogic();
    // Only the visitor. Players without experience are listed too, so a sample player could not go
    // unnoticed.
    EXPECT_EQ(Store().TopByTotalXp(20).size(), 1u);
}

TEST_F(PlayerServices, SnapshotsForRoomsAndMatches) {
    SignedInPlayer("PlayerOne", 1);
    Buy(1, 1, 2);
    ChangeProfile(1, 2, 0, {5, 4, 3, 2});
    const auto player = Logic().Context().Player(1);
    ASSERT_TRUE(player.has_value());
    EXPECT_FALSE(player->isGuest);
    EXPECT_EQ(player->name, "PlayerOne");
    // Icon 2 costs 300, and the snapshot has to show the balance after the purchase.
    EXPECT_EQ(player->coins, options_.newAccountCoins - 300);
    EXPECT_EQ(player->icon, 2);
    EXPECT_EQ(player->colors, (std::array<std::uint16_t, 4>{5, 4, 3, 2}));
    // Client 2 has not connected yet; an unknown client gives an empty result.
    EXPECT_FALSE(Logic().Context().Player(2).has_value());

    Connect(2);
    Send(2, protocol::LoginGuestRequest{{2, 0, 3}});
    // A guest's profile change must reach the snapshot just as a registered player's does.
    ChangeProfile(2, 1, 0, {3, 2, 4, 5});
    const auto guestPlayer = Logic().Context().Player(2);
    ASSERT_TRUE(guestPlayer.has_value());
    EXPECT_TRUE(guestPlayer->isGuest);
    EXPECT_EQ(guestPlayer->icon, 1);
    EXPECT_EQ(guestPlayer->colors, (std::array<std::uint16_t, 4>{3, 2, 4, 5}));
}

TEST_F(PlayerServices, OnlineCounters) {
    SignedInPlayer("PlayerOne", 1);
    SignedInPlayer("PlayerTwo", 2);
    Connect(3);
    Send(3, protocol::OnlineDataRequest{});
    const auto reply = Take<protocol::OnlineDataReply>(3);
    // Connection 3 may ask without signing in, but is not counted itself.
    EXPECT_EQ(reply.playersOnline, 2);
    EXPECT_EQ(reply.roomsOnline, 0);
}

}  // namespace
}  // namespace server::logic_test
