/*
 * Binds the AccountStore interface to a single database connection and a fixed set of prepared
 * statements held as members. Instances come from Open alone, because the constructor is private,
 * and a store it returns has its statements ready. Since those statements are shared by successive
 * calls, each one serves a single query at a time.
 */
#pragma once
// The AccountStore on one SQLite file (write-ahead log, foreign keys on, schema migrated on open).
#include <memory>
#include <string>

#include "server/logic/AccountStore.h"
#include "server/logic/LogicLog.h"
#include "server/logic/SqliteDatabase.h"

namespace server {

class SqliteAccountStore final : public AccountStore {
public:
    // Opens or creates the database and migrates its schema; empty with a reason on failure.
    static std::unique_ptr<SqliteAccountStore> Open(const std::string& path, LogicLog log,
                                                    std::string& error);

    // Changes made by other methods after this belong to the transaction until Commit or Rollback.
    // SQLite does not nest BEGIN, so a second call inside an open transaction returns false.
    bool Begin() override;
    bool Commit() override;
    void Rollback() override;

    std::optional<AccountRecord> FindAccountByName(std::string_view name) override;
    std::optional<AccountRecord> FindAccountByEmail(std::string_view email) override;
    std::optional<AccountRecord> FindAccountById(std::int64_t id) override;
    // Empty when the name or e-mail is taken, or when the insert fails.
    std::optional<std::int64_t> CreateAccount(const AccountRecord& account) override;

    bool SetLogin(std::int64_t id, std::int64_t lastLogin, std::uint8_t dailyDay,
                  std::int64_t dailyDate) override;
    bool SetWrongPasswords(std::int64_t id, int wrongPasswords, std::int64_t lockedUntil) override;
    bool SetVerifier(std::int64_t id, const std::vector<std::uint8_t>& salt, int iterations,
                     std::string_view verifier) override;

    std::optional<SignInFailureRecord> FindSignInFailures(std::int64_t id, std::string_view address) override;
    bool SetSignInFailures(std::int64_t id, std::string_view address,
                           const SignInFailureRecord& failures) override;
    bool ClearSignInFailures(std::int64_t id) override;

    std::optional<ResetCodeRecord> FindResetCode(std::int64_t id) override;
    bool SetResetCode(std::int64_t id, const ResetCodeRecord& code) override;
    bool ClearResetCode(std::int64_t id) override;

    bool SetProfile(std::int64_t id, std::uint16_t icon, std::uint16_t frame,
                    const std::array<std::uint16_t, 4>& colors) override;
    // A negative delta spends; false leaves the balance as it was.
    bool AddCoins(std::int64_t id, std::int64_t delta) override;
    bool AddExperience(std::int64_t id, std::uint32_t xp, int season) override;
    // May be called inside or outside a transaction opened by Begin.
    bool RecordMatchResults(const std::vector<MatchResultRecord>& results, int season) override;
    bool SetAdsShown(std::int64_t id, std::int64_t lastAdsShown, std::uint8_t adsPoints) override;

    std::vector<std::uint16_t> OwnedItems(std::int64_t id, std::uint8_t kind) override;
    bool AddOwnedItem(std::int64_t id, std::uint8_t kind, std::uint16_t value) override;

    bool AddGift(std::int64_t id, const GiftRecord& gift) override;
    std::vector<GiftRecord> Gifts(std::int64_t id) override;
    int GiftCount(std::int64_t id) override;
    bool DeleteGifts(std::int64_t id) override;

    std::vector<RankingEntry> TopByTotalXp(int limit) override;
    std::vector<RankingEntry> TopBySeasonXp(int season, int limit) override;
    std::vector<std::int64_t> TopAccountsBySeasonXp(int season, int limit) override;
    bool IsSeasonClosed(int season) override;
    bool MarkSeasonClosed(int season) override;

private:
    // Only stores the log. The database is still closed and the statements unprepared, so Open has
    // to finish the work before anything else is called.
    explicit SqliteAccountStore(LogicLog log) : log_(std::move(log)) {}
    // Needs the migrated schema, so it runs last in Open.
    bool PrepareAll(std::string& error);
    // Gives every account written before keys existed its name and e-mail keys.
    bool FillMissingKeys(std::string& error);
    // The statement must be bound and select the full account column list in its fixed order.
    std::optional<AccountRecord> FindAccount(SqliteStatement& statement);
    // Runs a change; logs and returns false on failure, or when it touched no row and one was due.
    bool RunChange(SqliteStatement& statement, const char* what, bool mustChangeARow = true);
    std::vector<RankingEntry> ReadRanking(SqliteStatement& statement);

    LogicLog log_;
    // Declared ahead of the statements because members are destroyed in reverse order: the
    // statements go first, while their connection still exists. Moving it below them would close
    // the database under live statements.
    SqliteDatabase db_;
    // Empty until PrepareAll fills them; a new statement member needs an entry in its table as
    // well.
    SqliteStatement begin_, commit_, rollback_;
    SqliteStatement matchSavepoint_, matchRelease_, matchRollback_;
    SqliteStatement accountByName_, accountByEmail_, accountById_, insertAccount_, keyTaken_;
    SqliteStatement signInFailures_, setSignInFailures_, clearSignInFailures_;
    SqliteStatement setLogin_, setWrongPasswords_, setVerifier_;
    SqliteStatement resetCodeById_, upsertResetCode_, deleteResetCode_;
    SqliteStatement setProfile_, addCoins_, addXp_, addSeasonXp_, setAdsShown_;
    SqliteStatement ownedItems_, addOwnedItem_;
    SqliteStatement addGift_, gifts_, giftCount_, deleteGifts_;
    SqliteStatement topTotal_, topSeason_, topSeasonIds_, seasonClosed_, closeSeason_;
};

}  // namespace server
