// The lobby's player services through the whole server: leaderboard, shop, profile, gifts and
// rewarded videos, for registered players and guests.
#include <string>
#include <vector>

#include "server/logic/AccountRecord.h"
#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

// Drives the lobby services over real connections and checks most results twice: in the reply, and
// after a new sign-in that reads the account again. State builds up within a test, so the order of
// steps matters: an icon has to be bought before the profile can take it, and a gift collected
// before it counts on the leaderboard. Time comes from the fixture's manual clock and stands still
// unless a test advances it, which is why exact dates can be compared.
class PlayerServices : public E2eTest {
protected:
    static protocol::ShopPurchaseReply Buy(TestClient& client, std::uint8_t kind, std::uint16_t value) {
        return Ask<protocol::ShopPurchaseReply>(
            client, protocol::ShopPurchaseRequest{static_cast<Tags::ShopItemType>(kind), value});
    }
    static protocol::ProfileDataChangedReply ChangeProfile(TestClient& client, std::uint16_t icon,
                                                           std::uint16_t frame, const Values& colors) {
        return Ask<protocol::ProfileDataChangedReply>(
            client, protocol::ProfileDataChangedRequest{icon, frame, colors});
    }
    // The password follows the "pw-<name>" pattern of SignedInPlayer, so this works only for
    // players made there. The tests call it last, while the player's first connection is still
    // held.
    SignedInAccount SignInAgain(const std::string& name) {
        ClientPtr client = Connect(TransportKind::WebSocket);
        return ReadAccount(SignIn(*client, name, "pw-" + name));
    }
};

TEST_F(PlayerServices, ShopSellsForEnoughCoinsOnly) {
    ClientPtr player = SignedInPlayer("Ana", TransportKind::Bichannel);
    const auto bought = Buy(*player, 1, 4);  // the ghost icon, 750 coins
    ASSERT_EQ(Byte(bought.result), 3);
    // 1000 starting coins less 750 leave 250, which is why the 500-coin frame fails below.
    EXPECT_EQ(bought.coins, 250u);
    // A list holding the single value 0 stands for nothing owned, so an empty list would not
    // match. The braces matter: Values{4} is one element of value 4, Values(4) would be four
    // zeros.
    EXPECT_EQ(bought.colorsListPay, Values{0});  // no colour bought
    EXPECT_EQ(bought.iconsValueListPayed, Values{4});
    EXPECT_EQ(bought.framesValueListPayed, Values{0});  // no frame bought

    EXPECT_EQ(Byte(Buy(*player, 2, 1).result), 1);   // the green frame, 500: too few coins
    // The remaining 250 coins would not pay for the icon either, so result 2 instead of 1 shows
    // that ownership is judged before the price.
    EXPECT_EQ(Byte(Buy(*player, 1, 4).result), 2);   // owned already
    EXPECT_EQ(Byte(Buy(*player, 0, 17).result), 4);  // no such colour

    ClientPtr guest = SignedInGuest(TransportKind::Tcp);
    EXPECT_EQ(Byte(Buy(*guest, 0, 6).result), 4) << "guests buy nothing";

    const SignedInAccount account = SignInAgain("Ana");
    EXPECT_EQ(account.coins, 250u);
    EXPECT_EQ(account.iconsOwned, Values{4});
    EXPECT_EQ(account.framesOwned, Values{0});
}

TEST_F(PlayerServices, ProfileTakesOwnedItemsOnly) {
    ClientPtr player = SignedInPlayer("Ana", TransportKind::WebSocket);
    ASSERT_EQ(Byte(Buy(*player, 1, 4).result), 3);

    // Frame 0 and these colours are accepted although only the icon was bought.
    const auto applied = ChangeProfile(*player, 4, 0, {5, 4, 3, 2});
    EXPECT_EQ(Byte(applied.status), 2);
    EXPECT_EQ(applied.iconTagValueSelected, 4);
    EXPECT_EQ(applied.frameTagValueSelected, 0);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(applied.selectedColor, (Values{5, 4, 3, 2}));

    // An icon not bought: refused, and the answer carries what stays saved.
    const auto refused = ChangeProfile(*player, 3, 0, {2, 3, 4, 5});
    // The request is refused as a whole: the colours sent with icon 3 are not applied either.
    EXPECT_EQ(Byte(refused.status), 0);
    EXPECT_EQ(refused.iconTagValueSelected, 4);
    EXPECT_EQ(refused.frameTagValueSelected, 0);
    EXPECT_EQ(refused.selectedColor, (Values{5, 4, 3, 2}));

    const SignedInAccount account = SignInAgain("Ana");
    EXPECT_EQ(account.icon, 4);
    EXPECT_EQ(account.colorsChosen, (Values{5, 4, 3, 2}));
}

TEST_F(PlayerServices, GiftsAreCountedCollectedOnceAndRankTheLeaderboard) {
    SignedInPlayer("Alpha")->Close();
    SignedInPlayer("Bravo")->Close();
    // A leaderboard gift of experience waits for Bravo beside the first day's sign-in gift.
    StopServer();
    {
        // The store lives in its own block so that it is destroyed before the server starts again
        // on the same database.
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(
            store->AddGift(store->FindAccountByName("Bravo")->id,
                           GiftRecord{"Top_1", static_cast<std::uint8_t>(GiftKind::Experience), 300}));
    }
    StartServer();

    ClientPtr bravo = Connect(TransportKind::Bichannel);
    SignIn(*bravo, "Bravo", "pw-Bravo");
    // The clock has not moved since Bravo's first sign-in, so this one adds no second daily gift:
    // one for the day plus the one stored above.
    EXPECT_EQ(Ask<protocol::GiftNumReply>(*bravo, protocol::GiftNumRequest{}).GiftsNum, 2);
    const auto gifts = Ask<protocol::GiftArrayReply>(*bravo, protocol::GiftArrayRequest{});
    ASSERT_EQ(Byte(gifts.result), 1);
    EXPECT_EQ(gifts.totalXP, 300u);
    // The reply carries the account's totals after crediting, not the sums added. Index 1 is the
    // first sign-in day.
    EXPECT_EQ(gifts.coins, options_.newAccountCoins + options_.dailyGiftCoins[1]);
    // The three lists run in parallel: entry 0 is the daily gift of coins (type 0), entry 1 the
    // 300 experience (type 1).
    EXPECT_EQ(gifts.gFrom, (std::vector<std::string>{"Login_1", "Top_1"}));
    EXPECT_EQ(gifts.gType, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(gifts.gKeyQuan, (Values{options_.dailyGiftCoins[1], 300}));
    EXPECT_EQ(Ask<protocol::GiftNumReply>(*bravo, protocol::GiftNumRequest{}).GiftsNum, 0);
    const auto none = Ask<protocol::GiftArrayReply>(*bravo, protocol::GiftArrayRequest{});
    // Collecting with nothing waiting still succeeds and repeats the unchanged totals; result 0 is
    // what a guest gets below.
    EXPECT_EQ(Byte(none.result), 1);
    EXPECT_EQ(none.totalXP, 300u);
    EXPECT_EQ(none.coins, options_.newAccountCoins + options_.dailyGiftCoins[1]) << "credited once";

    ClientPtr alpha = Connect(TransportKind::Tcp);
    SignIn(*alpha, "Alpha", "pw-Alpha");
    const auto board = Ask<protocol::LeaderBoardReply>(*alpha, protocol::LeaderBoardRequest{});
    EXPECT_EQ(board.dateTime, kStartDate);
    const Values seasonGifts(options_.seasonGifts.begin(), options_.seasonGifts.end());
    EXPECT_EQ(board.leaderboardGiftsPrev, seasonGifts);
    EXPECT_EQ(board.leaderboardGiftsCurr, seasonGifts);
    const std::vector<protocol::LeaderboardEntry>& entries = board.players;
    // No previous season; all seasons (marker 0) with Bravo ahead; this season led by Bravo.
    ASSERT_GE(entries.size(), 3u);
    // All rankings travel in one flat list, and the marker tells which one an entry belongs to.
    // Bravo leads because the 300 experience was collected before this request, and it counts for
    // the current season as well.
    EXPECT_EQ(entries[0].marker, 0);
    EXPECT_EQ(entries[0].name, "Bravo");
    EXPECT_EQ(entries[0].totalXP, 300u);
    EXPECT_EQ(entries[1].marker, 0);
    EXPECT_EQ(entries[1].name, "Alpha");
    EXPECT_EQ(entries[2].marker, 1);
    EXPECT_EQ(entries[2].name, "Bravo");

    // Guests have no gifts to collect, and a stranger's requests go unanswered.
    ClientPtr guest = SignedInGuest();
    EXPECT_EQ(Ask<protocol::GiftNumReply>(*guest, protocol::GiftNumRequest{}).GiftsNum, 0);
    EXPECT_EQ(Byte(Ask<protocol::GiftArrayReply>(*guest, protocol::GiftArrayRequest{}).result), 0);
    ClientPtr stranger = Connect();
    // Sent without Ask, which would wait for a reply that must not come; the counters arriving
    // next prove the silence.
    ASSERT_TRUE(stranger->Send(protocol::MakeMessage(protocol::GiftArrayRequest{})));
    EXPECT_TRUE(NextIsOnlineCounters(*stranger));
}

TEST_F(PlayerServices, RewardedVideosCreditOncePerMinute) {
    ClientPtr player = SignedInPlayer("Ana", TransportKind::WebSocket);
    const auto first = Ask<protocol::AdsShownReply>(*player, protocol::AdsShownRequest{});
    ASSERT_EQ(Byte(first.result), 1);
    EXPECT_EQ(first.coins, 1010u);
    EXPECT_EQ(first.lastAdsShown, kStartDate);
    EXPECT_EQ(first.adsPoints, 1);

    // One second short of the minute, to pin the limit from below.
    clock_.Advance(std::chrono::seconds(59));
    const auto early = Ask<protocol::AdsShownReply>(*player, protocol::AdsShownRequest{});
    EXPECT_EQ(Byte(early.result), 0);
    EXPECT_EQ(early.lastAdsShown, kStartDate) << "names the last credited video";

    // Now exactly 60 seconds after the first credit: the full minute is enough, and the refused
    // request at 59 seconds did not start the wait anew.
    clock_.Advance(std::chrono::seconds(1));
    const auto second = Ask<protocol::AdsShownReply>(*player, protocol::AdsShownRequest{});
    ASSERT_EQ(Byte(second.result), 1);
    EXPECT_EQ(second.coins, 1020u);
    EXPECT_EQ(second.lastAdsShown, "2026-03-10 12:01:00");
    EXPECT_EQ(second.adsPoints, 2);

    ClientPtr guest = SignedInGuest();
    EXPECT_EQ(Byte(Ask<protocol::AdsShownReply>(*guest, protocol::AdsShownRequest{}).result), 0)
        << "guests are not credited";

    const SignedInAccount account = SignInAgain("Ana");
    EXPECT_EQ(account.coins, 1020u);
    EXPECT_EQ(account.adsPoints, 2);
    EXPECT_EQ(account.lastAdsShown, "2026-03-10 12:01:00");
}

}  // namespace
}  // namespace server::e2e
