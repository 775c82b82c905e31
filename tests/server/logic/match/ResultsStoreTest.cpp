// Match results land in the accounts and the season's leaderboard in one step, or not at all.
#include "server/logic/SqliteAccountStore.h"
#include "tests/server/logic/match/MatchPlayKit.h"

namespace server::match_play_test {
namespace {

// A store whose coin changes fail, as a full disk would make them, after the experience of the same
// match went in.
class CoinsFailStore final : public AccountStore {
public:
    // Takes ownership of the real store and passes everything except AddCoins on to it. A new pure
    // virtual function in AccountStore must be forwarded here too, or this class becomes abstract
    // and can no longer be created.
    explicit CoinsFailStore(std::unique_ptr<AccountStore> inner) : inner_(std::move(inner)) {}
    // The transaction calls reach the real database, so a rollback really undoes the experience
    // written through this wrapper.
    bool Begin() override { return inner_->Begin(); }
    bool Commit() override { return inner_->Commit(); }
    void Rollback() override { inner_->Rollback(); }
    std::optional<AccountRecord> FindAccountByName(std::string_view name) override {
        return inner_->FindAccountByName(name);
    }
    std::optional<AccountRecord> FindAccountByEmail(std::string_view email) override {
        return inner_->FindAccountByEmail(email);
    }
    std::optional<AccountRecord> FindAccountById(std::int64_t id) override {
        return inner_->FindAccountById(id);
    }
    std::optional<std::int64_t> CreateAccount(const AccountRecord& account) override {
        return inner_->CreateAccount(account);
    }
    bool SetLogin(std::int64_t id, std::int64_t lastLogin, std::uint8_t day, std::int64_t date) override {
        return inner_->SetLogin(id, lastLogin, day, date);
    }
    bool SetWrongPasswords(std::int64_t id, int wrong, std::int64_t lockedUntil) override {
        return inner_->SetWrongPasswords(id, wrong, lockedUntil);
    }
    bool SetVerifier(std::int64_t id, const std::vector<std::uint8_t>& salt, int iterations,
                     std::string_view verifier) override {
        return inner_->SetVerifier(id, salt, iterations, verifier);
    }
    std::optional<ResetCodeRecord> FindResetCode(std::int64_t id) override {
        return inner_->FindResetCode(id);
    }
    bool SetResetCode(std::int64_t id, const ResetCodeRecord& code) override {
        return inner_->SetResetCode(id, code);
    }
    bool ClearResetCode(std::int64_t id) override { return inner_->ClearResetCode(id); }
    bool SetProfile(std::int64_t id, std::uint16_t icon, std::uint16_t frame,
                    const std::array<std::uint16_t, 4>& colors) override {
        return inner_->SetProfile(id, icon, frame, colors);
    }
    // Fails without touching the inner store. The coins stay as they were, and the caller has to
    // take back whatever else it wrote in the same transaction.
    bool AddCoins(std::int64_t, std::int64_t) override { return false; }
    // Must keep working: if it failed as well, nothing would have been written and the test could
    // not show that anything is undone.
    bool AddExperience(std::int64_t id, std::uint32_t xp, int season) override {
        return inner_->AddExperience(id, xp, season);
    }
    bool SetAdsShown(std::int64_t id, std::int64_t last, std::uint8_t points) override {
        return inner_->SetAdsShown(id, last, points);
    }
    std::vector<std::uint16_t> OwnedItems(std::int64_t id, std::uint8_t kind) override {
        return inner_->OwnedItems(id, kind);
    }
    bool AddOwnedItem(std::int64_t id, std::uint8_t kind, std::uint16_t value) override {
        return inner_->AddOwnedItem(id, kind, value);
    }
    bool AddGift(std::int64_t id, const GiftRecord& gift) override { return inner_->AddGift(id, gift); }
    std::vector<GiftRecord> Gifts(std::int64_t id) override { return inner_->Gifts(id); }
    int GiftCount(std::int64_t id) override { return inner_->GiftCount(id); }
    bool DeleteGifts(std::int64_t id) override { return inner_->DeleteGifts(id); }
    std::vector<RankingEntry> TopByTotalXp(int limit) override { return inner_->TopByTotalXp(limit); }
    std::vector<RankingEntry> TopBySeasonXp(int season, int limit) override {
        return inner_->TopBySeasonXp(season, limit);
    }
    std::vector<std::int64_t> TopAccountsBySeasonXp(int season, int limit) override {
        return inner_->TopAccountsBySeasonXp(season, limit);
    }
    bool IsSeasonClosed(int season) override { return inner_->IsSeasonClosed(season); }
    bool MarkSeasonClosed(int season) override { return inner_->MarkSeasonClosed(season); }

private:
    std::unique_ptr<AccountStore> inner_;
};

class ResultsStoreTest : public MatchPlayTest {};

// Plays a match to its end over the failing store and checks all the places where a result could
// show: the message to the winner, the account, the season's leaderboard and the log.
TEST_F(ResultsStoreTest, AFailingStoreChangesNothingAndTheGameEndSaysSo) {
    // Must come before the first RegisteredPlayer, whose ConnectPlayer would otherwise start the
    // server with the plain store.
    StartServer([](std::unique_ptr<AccountStore> inner) -> std::unique_ptr<AccountStore> {
        return std::make_unique<CoinsFailStore>(std::move(inner));
    });
    auto first = RegisteredPlayer("first");
    auto second = RegisteredPlayer("second");
    BeginMatch({first.get(), second.get()});
    // With two players, one leaving ends the match at once, so no lines need to be played. Both
    // hear of the leaving before the game end arrives.
    first->Send(protocol::LeaveMatchRequest{});
    first->Expect(Tags::Message::G_leaveRoom);
    second->Expect(Tags::Message::G_leaveRoom);
    const std::vector<GameEndEntry> end = ReadGameEnd(second->Expect(Tags::Message::G_gameEnd));
    // Only the player who stayed is listed. An assertion, because the lines below index the first
    // entry.
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].experience, 0) << "nothing was credited";
    EXPECT_EQ(end[0].coins, 0);
    // The experience did pass through to the real store, so 0 here means that it was rolled back.
    EXPECT_EQ(Account("second").xp, 0u) << "the experience went back with the failed coins";
    EXPECT_EQ(Account("second").coins, 0u);
    EXPECT_EQ(SeasonXp("second"), 0u);
    // The server is still running and may log at any moment. The lock comes after the last Account
    // and SeasonXp calls: those wait for the logic thread, which could itself be waiting for this
    // mutex in order to log.
    std::lock_guard<std::mutex> lock(logMutex_);
    EXPECT_NE(std::find_if(logLines_.begin(), logLines_.end(),
                           [](const std::string& line) {
                               // Tied to the wording of the logic's log line; changing that text
                               // means changing it here as well.
                               return line.find("could not be stored") != std::string::npos;
                           }),
              logLines_.end());
}

// Works on the store directly from the test thread; no server or logic is started, so nothing else
// uses the database.
TEST_F(ResultsStoreTest, TheSqliteStoreRecordsAllOrNothingAlsoInsideATransaction) {
    std::filesystem::create_directories(folder_);
    std::string error;
    auto store = SqliteAccountStore::Open(options_.databasePath, LogicLog(options_.log), error);
    ASSERT_NE(store, nullptr) << error;
    const auto create = [&](const std::string& name) {
        AccountRecord account;
        account.name = name;
        account.email = name + "@example.com";
        account.salt.assign(16, 2);
        account.iterations = 1;
        account.verifier = "unused";
        // Throws when the account is refused, which ends the test instead of going on with a false
        // ID.
        return store->CreateAccount(account).value();
    };
    const std::int64_t one = create("one");
    const std::int64_t two = create("two");
    // 2026 * 12 + 2 = 24314. The calls below all pass this same season, so no clock plays a part.
    constexpr int kSeason = 2026 * 12 + 2;

    // The good entry comes first on purpose: its 20 experience and 10 coins would stay behind if
    // the results were stored one by one until the failure. The ID two + 100 belongs to neither of
    // the two accounts just created.
    EXPECT_FALSE(store->RecordMatchResults({{one, 20, 10}, {two + 100, 5, 2}}, kSeason)) << "no such account";
    EXPECT_EQ(store->FindAccountById(one)->xp, 0u);
    EXPECT_EQ(store->FindAccountById(one)->coins, 0u);
    EXPECT_TRUE(store->TopBySeasonXp(kSeason, 10).empty());

    // The same results with a real second account, so the failed attempt left nothing that blocks
    // a later one.
    ASSERT_TRUE(store->RecordMatchResults({{one, 20, 10}, {two, 5, 2}}, kSeason));
    EXPECT_EQ(store->FindAccountById(one)->xp, 20u);
    EXPECT_EQ(store->FindAccountById(one)->coins, 10u);
    EXPECT_EQ(store->FindAccountById(two)->xp, 5u);
    ASSERT_EQ(store->TopBySeasonXp(kSeason, 10).size(), 2u);
    // The best comes first: 20 before 5.
    EXPECT_EQ(store->TopBySeasonXp(kSeason, 10)[0].xp, 20u);

    {
        // Recording inside a transaction that is already open must leave the final word to the
        // outer one, even though the call itself reports success.
        StoreTransaction outer(*store);
        ASSERT_TRUE(outer.Active());
        EXPECT_TRUE(store->RecordMatchResults({{two, 5, 2}}, kSeason));
        // The caller's transaction ends without a commit: the results go with it.
    }
    // Still the 5 experience and 2 coins from the earlier call. Had the inner call committed by
    // itself, they would be 10 and 4.
    EXPECT_EQ(store->FindAccountById(two)->xp, 5u);
    EXPECT_EQ(store->FindAccountById(two)->coins, 2u);
}

}  // namespace
}  // namespace server::match_play_test
