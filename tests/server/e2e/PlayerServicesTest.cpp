// The lobby's player services through the whole server: leaderboard, shop, profile, gifts and
// rewarded videos, for registered players and guests.
#include <string>
#include <vector>

#include "server/logic/AccountRecord.h"
#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

class PlayerServices : public E2eTest {
protected:
    static Answer Buy(TestClient& client, std::uint8_t kind, std::uint16_t value) {
        wire::MessageWriter writer;
        writer.WriteByte(kind);
        writer.WriteUShort(value);
        return Request(client, Tag::RM_ShopPurchase, writer);
    }
    static Answer ChangeProfile(TestClient& client, std::uint16_t icon, std::uint16_t frame,
                                const Values& colors) {
        wire::MessageWriter writer;
        writer.WriteUShort(icon);
        writer.WriteUShort(frame);
        writer.WriteUShortArray(colors);
        return Request(client, Tag::RM_ProfileDataChanged, writer);
    }
    SignedInAccount SignInAgain(const std::string& name) {
        ClientPtr client = Connect(TransportKind::WebSocket);
        Answer answer = SignIn(*client, name, "pw-" + name);
        return ReadAccount(answer);
    }
};

TEST_F(PlayerServices, ShopSellsForEnoughCoinsOnly) {
    ClientPtr player = SignedInPlayer("Ana", TransportKind::Bichannel);
    Answer bought = Buy(*player, 1, 4);  // the ghost icon, 750 coins
    ASSERT_EQ(bought.reader.ReadByte(), 3);
    EXPECT_EQ(bought.reader.ReadUInt(), 250u);
    EXPECT_EQ(bought.reader.ReadUShortArray(), Values{0});  // no colour bought
    EXPECT_EQ(bought.reader.ReadUShortArray(), Values{4});
    EXPECT_EQ(bought.reader.ReadUShortArray(), Values{0});  // no frame bought
    EXPECT_TRUE(bought.AtEnd());

    EXPECT_EQ(Buy(*player, 2, 1).reader.ReadByte(), 1);   // the green frame, 500: too few coins
    EXPECT_EQ(Buy(*player, 1, 4).reader.ReadByte(), 2);   // owned already
    EXPECT_EQ(Buy(*player, 0, 17).reader.ReadByte(), 4);  // no such colour

    ClientPtr guest = SignedInGuest(TransportKind::Tcp);
    EXPECT_EQ(Buy(*guest, 0, 6).reader.ReadByte(), 4) << "guests buy nothing";

    const SignedInAccount account = SignInAgain("Ana");
    EXPECT_EQ(account.coins, 250u);
    EXPECT_EQ(account.iconsOwned, Values{4});
    EXPECT_EQ(account.framesOwned, Values{0});
}

TEST_F(PlayerServices, ProfileTakesOwnedItemsOnly) {
    ClientPtr player = SignedInPlayer("Ana", TransportKind::WebSocket);
    ASSERT_EQ(Buy(*player, 1, 4).reader.ReadByte(), 3);

    Answer applied = ChangeProfile(*player, 4, 0, {5, 4, 3, 2});
    EXPECT_EQ(applied.reader.ReadByte(), 2);
    EXPECT_EQ(applied.reader.ReadUShort(), 4);
    EXPECT_EQ(applied.reader.ReadUShort(), 0);
    EXPECT_EQ(applied.reader.ReadUShortArray(), (Values{5, 4, 3, 2}));

    // An icon not bought: refused, and the answer carries what stays saved.
    Answer refused = ChangeProfile(*player, 3, 0, {2, 3, 4, 5});
    EXPECT_EQ(refused.reader.ReadByte(), 0);
    EXPECT_EQ(refused.reader.ReadUShort(), 4);
    EXPECT_EQ(refused.reader.ReadUShort(), 0);
    EXPECT_EQ(refused.reader.ReadUShortArray(), (Values{5, 4, 3, 2}));
    EXPECT_TRUE(refused.AtEnd());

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
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(
            store->AddGift(store->FindAccountByName("Bravo")->id,
                           GiftRecord{"Top_1", static_cast<std::uint8_t>(GiftKind::Experience), 300}));
    }
    StartServer();

    ClientPtr bravo = Connect(TransportKind::Bichannel);
    SignIn(*bravo, "Bravo", "pw-Bravo");
    EXPECT_EQ(RequestEmpty(*bravo, Tag::RM_GiftNum).reader.ReadByte(), 2);
    Answer gifts = RequestEmpty(*bravo, Tag::RM_GiftArray);
    ASSERT_EQ(gifts.reader.ReadByte(), 1);
    EXPECT_EQ(gifts.reader.ReadUInt(), 300u);
    EXPECT_EQ(gifts.reader.ReadUInt(), options_.newAccountCoins + options_.dailyGiftCoins[1]);
    EXPECT_EQ(gifts.reader.ReadStringArray(), (std::vector<std::string>{"Login_1", "Top_1"}));
    EXPECT_EQ(gifts.reader.ReadByteArray(), (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(gifts.reader.ReadUShortArray(), (Values{options_.dailyGiftCoins[1], 300}));
    EXPECT_TRUE(gifts.AtEnd());
    EXPECT_EQ(RequestEmpty(*bravo, Tag::RM_GiftNum).reader.ReadByte(), 0);
    Answer none = RequestEmpty(*bravo, Tag::RM_GiftArray);
    EXPECT_EQ(none.reader.ReadByte(), 1);
    EXPECT_EQ(none.reader.ReadUInt(), 300u);
    EXPECT_EQ(none.reader.ReadUInt(), options_.newAccountCoins + options_.dailyGiftCoins[1])
        << "credited once";

    ClientPtr alpha = Connect(TransportKind::Tcp);
    SignIn(*alpha, "Alpha", "pw-Alpha");
    Answer board = RequestEmpty(*alpha, Tag::RM_LeaderBoard);
    EXPECT_EQ(board.reader.ReadString(), kStartDate);
    const Values seasonGifts(options_.seasonGifts.begin(), options_.seasonGifts.end());
    EXPECT_EQ(board.reader.ReadUShortArray(), seasonGifts);
    EXPECT_EQ(board.reader.ReadUShortArray(), seasonGifts);
    struct Entry {
        std::uint8_t marker;
        std::string name;
        std::uint32_t xp;
    };
    std::vector<Entry> entries;
    while (!board.AtEnd()) {
        Entry entry;
        entry.marker = board.reader.ReadByte();
        entry.name = board.reader.ReadString();
        board.reader.ReadUShort();
        entry.xp = board.reader.ReadUInt();
        board.reader.ReadUShort();
        board.reader.ReadUShort();
        entries.push_back(entry);
    }
    // No previous season; all seasons (marker 0) with Bravo ahead; this season led by Bravo.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].marker, 0);
    EXPECT_EQ(entries[0].name, "Bravo");
    EXPECT_EQ(entries[0].xp, 300u);
    EXPECT_EQ(entries[1].marker, 0);
    EXPECT_EQ(entries[1].name, "Alpha");
    EXPECT_EQ(entries[2].marker, 1);
    EXPECT_EQ(entries[2].name, "Bravo");

    // Guests have no gifts to collect, and a stranger's requests go unanswered.
    ClientPtr guest = SignedInGuest();
    EXPECT_EQ(RequestEmpty(*guest, Tag::RM_GiftNum).reader.ReadByte(), 0);
    EXPECT_EQ(RequestEmpty(*guest, Tag::RM_GiftArray).reader.ReadByte(), 0);
    ClientPtr stranger = Connect();
    ASSERT_TRUE(stranger->Send(wire::Message::CreateEmpty(TagValue(Tag::RM_GiftArray))));
    EXPECT_TRUE(NextIsOnlineCounters(*stranger));
}

TEST_F(PlayerServices, RewardedVideosCreditOncePerMinute) {
    ClientPtr player = SignedInPlayer("Ana", TransportKind::WebSocket);
    Answer first = RequestEmpty(*player, Tag::RM_AdsShown);
    ASSERT_EQ(first.reader.ReadByte(), 1);
    EXPECT_EQ(first.reader.ReadUInt(), 1010u);
    EXPECT_EQ(first.reader.ReadString(), kStartDate);
    EXPECT_EQ(first.reader.ReadByte(), 1);

    clock_.Advance(std::chrono::seconds(59));
    Answer early = RequestEmpty(*player, Tag::RM_AdsShown);
    EXPECT_EQ(early.reader.ReadByte(), 0);
    EXPECT_EQ(early.reader.ReadString(), kStartDate) << "names the last credited video";
    EXPECT_TRUE(early.AtEnd());

    clock_.Advance(std::chrono::seconds(1));
    Answer second = RequestEmpty(*player, Tag::RM_AdsShown);
    ASSERT_EQ(second.reader.ReadByte(), 1);
    EXPECT_EQ(second.reader.ReadUInt(), 1020u);
    EXPECT_EQ(second.reader.ReadString(), "2026-03-10 12:01:00");
    EXPECT_EQ(second.reader.ReadByte(), 2);

    ClientPtr guest = SignedInGuest();
    EXPECT_EQ(RequestEmpty(*guest, Tag::RM_AdsShown).reader.ReadByte(), 0) << "guests are not credited";

    const SignedInAccount account = SignInAgain("Ana");
    EXPECT_EQ(account.coins, 1020u);
    EXPECT_EQ(account.adsPoints, 2);
    EXPECT_EQ(account.lastAdsShown, "2026-03-10 12:01:00");
}

}  // namespace
}  // namespace server::e2e
