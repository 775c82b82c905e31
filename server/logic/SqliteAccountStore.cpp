/*
 * Stores accounts and the records that hang on them in SQLite, through statements prepared once
 * and then reused. Open takes the connection through configuration, migration, key filling and
 * preparation, and hands out a store only if each of these succeeds. A method then borrows its
 * statement through a StatementScope, binds the numbered parameters, and either steps through rows
 * or passes the statement to RunChange. All statements share one connection, so the change count,
 * last error and last insert id describe its latest work, and a transaction opened by Begin covers
 * whatever methods run until Commit or Rollback.
 */
#include "server/logic/SqliteAccountStore.h"

#include "core/account/NameKey.h"
#include "server/logic/SchemaMigrations.h"

namespace server {
namespace {

// FindAccount reads these columns by position, so the order is a contract: id is 0, color1 is 13,
// daily_day is 17 and locked_until is 20. A column added anywhere but at the end shifts the
// indexes after it.
constexpr const char* kAccountColumns =
    "id, name, email, salt, iterations, verifier, coins, xp, ads_points, last_login, last_ads_shown, icon, "
    "frame, "
    "color1, color2, color3, color4, daily_day, daily_date, wrong_passwords, locked_until";

// The condition is pasted into the SQL as text and may carry ORDER BY and LIMIT too. Pass fixed
// text only and leave values to ?1, ?2 and so on.
std::string AccountQuery(const char* where) {
    return std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + where;
}

}  // namespace

std::unique_ptr<SqliteAccountStore> SqliteAccountStore::Open(const std::string& path, LogicLog log,
                                                             std::string& error) {
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    // Ownership is taken at once, so each early return below destroys the half-prepared store.
    std::unique_ptr<SqliteAccountStore> store(new SqliteAccountStore(std::move(log)));
    if (!store->db_.Open(path)) {
        error = "cannot open the database: " + store->db_.LastError();
        return nullptr;
    }
    // SQLite keeps foreign key enforcement per connection, so it has to be switched on at each
    // open. Write-ahead logging lets readers continue while a writer works, and FULL syncs the log
    // at each commit, so a committed change survives a power loss.
    if (!store->db_.Exec("PRAGMA foreign_keys = ON") || !store->db_.Exec("PRAGMA journal_mode = WAL") ||
        !store->db_.Exec("PRAGMA synchronous = FULL")) {
        error = "cannot configure the database: " + store->db_.LastError();
        return nullptr;
    }
    // The order is needed: the key columns must exist before FillMissingKeys selects them, and
    // preparing a statement fails if its tables or columns are absent. The || stops at the first
    // failure, so error keeps that step's reason.
    if (!MigrateSchema(store->db_, error) || !store->FillMissingKeys(error) || !store->PrepareAll(error)) {
        return nullptr;
    }
    return store;
}

// Works in two passes, first collecting the accounts that lack a key and then writing all their
// keys in one transaction, so a failure leaves none of them half done. CreateAccount stores keys
// itself, so once the old rows are filled this costs one query per open.
bool SqliteAccountStore::FillMissingKeys(std::string& error) {
    struct Row {
        std::int64_t id;
        std::string name, email;
    };
    // Rows are copied out first because the updates change the very columns the select filters on;
    // updating while stepping could disturb the walk.
    std::vector<Row> rows;
    {
        SqliteStatement select =
            db_.Prepare("SELECT id, name, email FROM accounts WHERE name_key IS NULL OR email_key IS NULL");
        while (select.Valid() && select.StepRow())
            rows.push_back({select.Int(0), select.Text(1), select.Text(2)});
        // StepRow returns false both at the end and on an error. Without this check a list cut
        // short by an error would pass for a complete one.
        if (!select.Valid() || select.Failed()) {
            error = "cannot read the accounts to key: " + db_.LastError();
            return false;
        }
    }
    if (rows.empty()) return true;
    SqliteStatement update = db_.Prepare("UPDATE accounts SET name_key = ?2, email_key = ?3 WHERE id = ?1");
    // IMMEDIATE takes the write lock up front, so a competing writer shows up here and not halfway
    // through the updates.
    bool stored = update.Valid() && db_.Exec("BEGIN IMMEDIATE");
    for (const Row& row : rows) {
        if (!stored) break;
        update.Reset();
        // Both keys are written even if just one was NULL; the other is computed again from the
        // same text.
        update.Bind(1, row.id).Bind(2, account::NameKey(row.name)).Bind(3, account::NameKey(row.email));
        stored = update.Run();
    }
    // The message is built before ROLLBACK runs, since that call can replace the connection's last
    // error. If BEGIN itself failed there is nothing to roll back, and the result of ROLLBACK is
    // ignored.
    if (!stored || !db_.Exec("COMMIT")) {
        error = "cannot key the accounts: " + db_.LastError();
        db_.Exec("ROLLBACK");
        return false;
    }
    return true;
}

// Pairs each statement member with its SQL and compiles them in turn, stopping at the first that
// fails. A mismatch between the SQL and the migrated schema therefore surfaces when the store
// opens, not at the first use of a method.
bool SqliteAccountStore::PrepareAll(std::string& error) {
    struct Entry {
        SqliteStatement* statement;
        std::string sql;
    };
    // Parameter numbers here must match the Bind calls in the methods below. Several rules live in
    // the SQL itself: coins and xp updates match no row when the result would leave the unsigned
    // 32-bit range, so RunChange reports them as refused. The ON CONFLICT clauses turn a second
    // insert for the same key into an update; season xp adds to the old value there, while reset
    // codes and sign-in failures replace it.
    const Entry entries[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&matchSavepoint_, "SAVEPOINT match_results"},
        {&matchRelease_, "RELEASE match_results"},
        {&matchRollback_, "ROLLBACK TO match_results"},
        // Accounts from before keys may share one; the one spelled exactly so comes first.
        {&accountByName_, AccountQuery("name_key = ?1 ORDER BY name = ?2 DESC, id LIMIT 1")},
        {&accountByEmail_, AccountQuery("email_key = ?1 ORDER BY email = ?2 DESC, id LIMIT 1")},
        {&keyTaken_, "SELECT 1 FROM accounts WHERE name_key = ?1 OR email_key = ?2 LIMIT 1"},
        {&signInFailures_,
         "SELECT failures, last_failure, blocked_until FROM sign_in_failures WHERE account_id = ?1 AND "
         "(address = ?2 OR ?2 = '') ORDER BY blocked_until DESC LIMIT 1"},
        {&setSignInFailures_,
         "INSERT INTO sign_in_failures (account_id, address, failures, last_failure, blocked_until) "
         "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (account_id, address) DO UPDATE SET failures = "
         "excluded.failures, last_failure = excluded.last_failure, blocked_until = excluded.blocked_until"},
        {&clearSignInFailures_, "DELETE FROM sign_in_failures WHERE account_id = ?1"},
        {&accountById_, AccountQuery("id = ?1")},
        {&insertAccount_,
         "INSERT INTO accounts (name, email, salt, iterations, verifier, coins, xp, ads_points, last_login, "
         "last_ads_shown, icon, frame, color1, color2, color3, color4, created, name_key, email_key) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?9, ?17, ?18)"},
        {&setLogin_, "UPDATE accounts SET last_login = ?2, daily_day = ?3, daily_date = ?4 WHERE id = ?1"},
        {&setWrongPasswords_, "UPDATE accounts SET wrong_passwords = ?2, locked_until = ?3 WHERE id = ?1"},
        {&setVerifier_, "UPDATE accounts SET salt = ?2, iterations = ?3, verifier = ?4 WHERE id = ?1"},
        {&resetCodeById_,
         "SELECT code_hash, code_key, new_salt, expires, wrong_tries FROM reset_codes WHERE account_id = ?1"},
        {&upsertResetCode_,
         "INSERT INTO reset_codes (account_id, code_hash, code_key, new_salt, expires, wrong_tries) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (account_id) DO UPDATE SET code_hash = "
         "excluded.code_hash, "
         "code_key = excluded.code_key, new_salt = excluded.new_salt, expires = excluded.expires, "
         "wrong_tries = excluded.wrong_tries"},
        {&deleteResetCode_, "DELETE FROM reset_codes WHERE account_id = ?1"},
        {&setProfile_,
         "UPDATE accounts SET icon = ?2, frame = ?3, color1 = ?4, color2 = ?5, color3 = ?6, color4 = ?7 "
         "WHERE id = ?1"},
        {&addCoins_,
         "UPDATE accounts SET coins = coins + ?2 WHERE id = ?1 AND coins + ?2 BETWEEN 0 AND 4294967295"},
        {&addXp_, "UPDATE accounts SET xp = xp + ?2 WHERE id = ?1 AND xp + ?2 <= 4294967295"},
        {&addSeasonXp_,
         "INSERT INTO season_xp (account_id, season, xp) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (account_id, season) DO UPDATE SET xp = xp + excluded.xp"},
        {&setAdsShown_, "UPDATE accounts SET last_ads_shown = ?2, ads_points = ?3 WHERE id = ?1"},
        {&ownedItems_, "SELECT value FROM owned_items WHERE account_id = ?1 AND kind = ?2 ORDER BY value"},
        {&addOwnedItem_, "INSERT INTO owned_items (account_id, kind, value) VALUES (?1, ?2, ?3)"},
        {&addGift_, "INSERT INTO gifts (account_id, from_text, kind, quantity) VALUES (?1, ?2, ?3, ?4)"},
        {&gifts_, "SELECT from_text, kind, quantity FROM gifts WHERE account_id = ?1 ORDER BY id"},
        {&giftCount_, "SELECT COUNT(*) FROM gifts WHERE account_id = ?1"},
        {&deleteGifts_, "DELETE FROM gifts WHERE account_id = ?1"},
        {&topTotal_, "SELECT name, color1, xp, icon, frame FROM accounts ORDER BY xp DESC, name LIMIT ?1"},
        {&topSeason_,
         "SELECT a.name, a.color1, s.xp, a.icon, a.frame FROM season_xp s JOIN accounts a ON a.id = "
         "s.account_id "
         "WHERE s.season = ?1 AND s.xp > 0 ORDER BY s.xp DESC, a.name LIMIT ?2"},
        {&topSeasonIds_,
         "SELECT s.account_id FROM season_xp s JOIN accounts a ON a.id = s.account_id "
         "WHERE s.season = ?1 AND s.xp > 0 ORDER BY s.xp DESC, a.name LIMIT ?2"},
        {&seasonClosed_, "SELECT 1 FROM closed_seasons WHERE season = ?1"},
        {&closeSeason_, "INSERT INTO closed_seasons (season) VALUES (?1)"},
    };
    for (const Entry& entry : entries) {
        *entry.statement = db_.Prepare(entry.sql.c_str());
        if (!entry.statement->Valid()) {
            error = "cannot prepare a statement: " + db_.LastError();
            return false;
        }
    }
    return true;
}

// BEGIN touches no rows, so the row check is turned off; the change count would still be that of
// some earlier statement.
bool SqliteAccountStore::Begin() {
    StatementScope scope(begin_);
    return RunChange(*scope, "begin a transaction", false);
}

bool SqliteAccountStore::Commit() {
    StatementScope scope(commit_);
    return RunChange(*scope, "commit a transaction", false);
}

// The result is dropped on purpose: SQLite may already have rolled back by itself after a serious
// error, and then this statement fails with nothing left to undo.
void SqliteAccountStore::Rollback() {
    StatementScope scope(rollback_);
    scope->Run();
}

// A statement that fails is logged as an error, while one that runs but matches nothing is logged
// as a warning; the caller sees false for both. The text in what completes both messages, so it
// has to read well after "cannot" and "nothing to".
bool SqliteAccountStore::RunChange(SqliteStatement& statement, const char* what, bool mustChangeARow) {
    if (!statement.Run()) {
        log_.Error(std::string("Store: cannot ") + what + ": " + db_.LastError());
        return false;
    }
    // SQLite counts the rows an UPDATE matched, even if the new values equal the old ones. Zero
    // therefore means that the WHERE clause found nothing, such as an unknown id or a refused
    // balance.
    if (mustChangeARow && db_.Changes() == 0) {
        log_.Warning(std::string("Store: nothing to ") + what);
        return false;
    }
    return true;
}

// Expects a statement that is already bound and selects kAccountColumns, and reads at most one
// row. No match and a failed read both give nullopt; only the failure is logged.
std::optional<AccountRecord> SqliteAccountStore::FindAccount(SqliteStatement& statement) {
    if (!statement.StepRow()) {
        if (statement.Failed()) {
            log_.Error("Store: cannot read an account: " + db_.LastError());
        }
        return std::nullopt;
    }
    AccountRecord account;
    account.id = statement.Int(0);
    account.name = statement.Text(1);
    account.email = statement.Text(2);
    account.salt = statement.Blob(3);
    account.iterations = static_cast<int>(statement.Int(4));
    account.verifier = statement.Text(5);
    // SQLite integers are signed 64-bit. The range limits in the addCoins_ and addXp_ statements
    // keep the sums they write within what these casts can hold.
    account.coins = static_cast<std::uint32_t>(statement.Int(6));
    account.xp = static_cast<std::uint32_t>(statement.Int(7));
    account.adsPoints = static_cast<std::uint8_t>(statement.Int(8));
    account.lastLogin = statement.Int(9);
    account.lastAdsShown = statement.Int(10);
    account.icon = static_cast<std::uint16_t>(statement.Int(11));
    account.frame = static_cast<std::uint16_t>(statement.Int(12));
    for (int slot = 0; slot < 4; ++slot) {
        // Slots 0 to 3 come from columns 13 to 16, color1 to color4.
        account.colors[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(statement.Int(13 + slot));
    }
    account.dailyDay = static_cast<std::uint8_t>(statement.Int(17));
    account.dailyDate = statement.Int(18);
    account.wrongPasswords = static_cast<int>(statement.Int(19));
    account.lockedUntil = statement.Int(20);
    return account;
}

std::optional<AccountRecord> SqliteAccountStore::FindAccountByName(std::string_view name) {
    StatementScope scope(accountByName_);
    // The key decides which accounts match, and the raw name only ranks them. If two older
    // accounts share a key, the one spelled exactly as asked wins; without an exact match the
    // lowest id does.
    scope->Bind(1, account::NameKey(name)).Bind(2, name);
    return FindAccount(*scope);
}

std::optional<AccountRecord> SqliteAccountStore::FindAccountByEmail(std::string_view email) {
    StatementScope scope(accountByEmail_);
    // E-mails go through the same NameKey as names. Lookup, CreateAccount and FillMissingKeys must
    // keep using one key function, or stored accounts stop being found.
    scope->Bind(1, account::NameKey(email)).Bind(2, email);
    return FindAccount(*scope);
}

std::optional<AccountRecord> SqliteAccountStore::FindAccountById(std::int64_t id) {
    StatementScope scope(accountById_);
    scope->Bind(1, id);
    return FindAccount(*scope);
}

// Returns the id the database assigned; the id in the given record is ignored. The daily reward
// and wrong password fields are not inserted either, so they start at their column defaults.
std::optional<std::int64_t> SqliteAccountStore::CreateAccount(const AccountRecord& account) {
    const std::string nameKey = account::NameKey(account.name);
    const std::string emailKey = account::NameKey(account.email);
    {
        // Looking first turns the ordinary case of a taken name into a warning instead of a
        // database error. A name is compared with names and an e-mail with e-mails, and either
        // match is enough to refuse.
        StatementScope taken(keyTaken_);
        taken->Bind(1, nameKey).Bind(2, emailKey);
        if (taken->StepRow()) {
            log_.Warning("Store: nothing to create an account: its name or e-mail address is taken");
            return std::nullopt;
        }
    }
    StatementScope scope(insertAccount_);
    scope->Bind(17, nameKey).Bind(18, emailKey);
    // Parameter 9 feeds both last_login and created, so a new account's creation time is the
    // lastLogin given here.
    scope->Bind(1, account.name)
        .Bind(2, account.email)
        .Bind(3, account.salt)
        .Bind(4, account.iterations)
        .Bind(5, account.verifier)
        .Bind(6, std::int64_t{account.coins})
        .Bind(7, std::int64_t{account.xp})
        .Bind(8, std::int64_t{account.adsPoints})
        .Bind(9, account.lastLogin)
        .Bind(10, account.lastAdsShown)
        .Bind(11, std::int64_t{account.icon})
        .Bind(12, std::int64_t{account.frame});
    for (int slot = 0; slot < 4; ++slot) {
        // Fills parameters 13 to 16, between the frame at 12 and the keys at 17 and 18.
        scope->Bind(13 + slot, std::int64_t{account.colors[static_cast<std::size_t>(slot)]});
    }
    if (!RunChange(*scope, "create an account")) {
        return std::nullopt;
    }
    // Has to be read before another insert on this connection replaces it.
    return db_.LastInsertId();
}

// Writes the sign-in time and the daily fields in one UPDATE, so they cannot be stored apart. An
// unknown id changes no row and gives false.
bool SqliteAccountStore::SetLogin(std::int64_t id, std::int64_t lastLogin, std::uint8_t dailyDay,
                                  std::int64_t dailyDate) {
    StatementScope scope(setLogin_);
    scope->Bind(1, id).Bind(2, lastLogin).Bind(3, std::int64_t{dailyDay}).Bind(4, dailyDate);
    return RunChange(*scope, "record a sign-in");
}

// Takes the new total, not an increment; SignInThrottle::CountWrong does the adding.
bool SqliteAccountStore::SetWrongPasswords(std::int64_t id, int wrongPasswords, std::int64_t lockedUntil) {
    StatementScope scope(setWrongPasswords_);
    scope->Bind(1, id).Bind(2, std::int64_t{wrongPasswords}).Bind(3, lockedUntil);
    return RunChange(*scope, "record wrong passwords");
}

// Salt, iteration count and verifier change in a single statement, so no reader can meet a new
// salt beside an old verifier.
bool SqliteAccountStore::SetVerifier(std::int64_t id, const std::vector<std::uint8_t>& salt, int iterations,
                                     std::string_view verifier) {
    StatementScope scope(setVerifier_);
    scope->Bind(1, id).Bind(2, salt).Bind(3, std::int64_t{iterations}).Bind(4, verifier);
    return RunChange(*scope, "change a password");
}

std::optional<SignInFailureRecord> SqliteAccountStore::FindSignInFailures(std::int64_t id,
                                                                          std::string_view address) {
    StatementScope scope(signInFailures_);
    // A given address matches its own row. For an unknown address the query considers all rows of
    // the account and takes the latest block: with blocks until 100 and 250, the result is 250.
    scope->Bind(1, id).Bind(2, address);
    if (!scope->StepRow()) {
        if (scope->Failed()) log_.Error("Store: cannot read wrong passwords: " + db_.LastError());
        return std::nullopt;
    }
    SignInFailureRecord failures;
    failures.failures = static_cast<int>(scope->Int(0));
    failures.lastFailure = scope->Int(1);
    failures.blockedUntil = scope->Int(2);
    return failures;
}

// Inserts the row for this account and address or overwrites the existing one. The numbers replace
// the stored ones, so the caller reads, adjusts and writes back.
bool SqliteAccountStore::SetSignInFailures(std::int64_t id, std::string_view address,
                                           const SignInFailureRecord& failures) {
    StatementScope scope(setSignInFailures_);
    scope->Bind(1, id)
        .Bind(2, address)
        .Bind(3, std::int64_t{failures.failures})
        .Bind(4, failures.lastFailure)
        .Bind(5, failures.blockedUntil);
    return RunChange(*scope, "record wrong passwords of an address");
}

bool SqliteAccountStore::ClearSignInFailures(std::int64_t id) {
    StatementScope scope(clearSignInFailures_);
    scope->Bind(1, id);
    // An account without failures has no rows to delete, and that counts as success. The delete
    // covers every address of the account.
    return RunChange(*scope, "clear wrong passwords", false);
}

// Returns the stored code whether or not it has expired; comparing expires with the clock is left
// to the caller.
std::optional<ResetCodeRecord> SqliteAccountStore::FindResetCode(std::int64_t id) {
    StatementScope scope(resetCodeById_);
    scope->Bind(1, id);
    if (!scope->StepRow()) {
        if (scope->Failed()) {
            log_.Error("Store: cannot read a reset code: " + db_.LastError());
        }
        return std::nullopt;
    }
    ResetCodeRecord code;
    code.codeHash = scope->Blob(0);
    code.codeKey = scope->Blob(1);
    code.newSalt = scope->Blob(2);
    code.expires = scope->Int(3);
    code.wrongTries = static_cast<int>(scope->Int(4));
    return code;
}

// An account has one reset code at a time. A new one overwrites the old hash, key, salt and
// expiry, and sets the count of wrong tries to the one given.
bool SqliteAccountStore::SetResetCode(std::int64_t id, const ResetCodeRecord& code) {
    StatementScope scope(upsertResetCode_);
    scope->Bind(1, id)
        .Bind(2, code.codeHash)
        .Bind(3, code.codeKey)
        .Bind(4, code.newSalt)
        .Bind(5, code.expires)
        .Bind(6, std::int64_t{code.wrongTries});
    return RunChange(*scope, "store a reset code");
}

bool SqliteAccountStore::ClearResetCode(std::int64_t id) {
    StatementScope scope(deleteResetCode_);
    scope->Bind(1, id);
    // Clearing is repeatable: with no code stored it still returns true.
    return RunChange(*scope, "clear a reset code", false);
}

bool SqliteAccountStore::SetProfile(std::int64_t id, std::uint16_t icon, std::uint16_t frame,
                                    const std::array<std::uint16_t, 4>& colors) {
    StatementScope scope(setProfile_);
    scope->Bind(1, id).Bind(2, std::int64_t{icon}).Bind(3, std::int64_t{frame});
    for (int slot = 0; slot < 4; ++slot) {
        // Slots 0 to 3 go to parameters 4 to 7, after the icon and frame.
        scope->Bind(4 + slot, std::int64_t{colors[static_cast<std::size_t>(slot)]});
    }
    return RunChange(*scope, "change a profile");
}

// The delta may be negative. Check and change are one UPDATE, so no other write can slip in
// between: a balance of 30 with a delta of -50 would become -20, so no row matches, the balance
// stays 30 and the result is false.
bool SqliteAccountStore::AddCoins(std::int64_t id, std::int64_t delta) {
    StatementScope scope(addCoins_);
    scope->Bind(1, id).Bind(2, delta);
    return RunChange(*scope, "change a coin balance");
}

// Adds to the lifetime total first and to the season second. The two writes have no transaction of
// their own; a caller that needs both or neither must supply one, as RecordMatchResults does with
// its savepoint.
bool SqliteAccountStore::AddExperience(std::int64_t id, std::uint32_t xp, int season) {
    {
        StatementScope scope(addXp_);
        scope->Bind(1, id).Bind(2, std::int64_t{xp});
        // If the total would pass 4294967295 or the account is unknown, this stops before the
        // season row is touched.
        if (!RunChange(*scope, "add experience")) {
            return false;
        }
    }
    StatementScope scope(addSeasonXp_);
    scope->Bind(1, id).Bind(2, std::int64_t{season}).Bind(3, std::int64_t{xp});
    return RunChange(*scope, "add season experience");
}

// Applies all results or none. A savepoint is used because it works both inside a transaction
// opened by Begin, where a second BEGIN would fail, and outside one, where SQLite starts a
// transaction for it and the release commits. An empty list succeeds without changing anything.
bool SqliteAccountStore::RecordMatchResults(const std::vector<MatchResultRecord>& results, int season) {
    {
        StatementScope scope(matchSavepoint_);
        if (!RunChange(*scope, "begin recording match results", false)) {
            return false;
        }
    }
    bool stored = true;
    for (const MatchResultRecord& result : results) {
        // One refused change, such as a coin loss larger than the balance, abandons the whole
        // batch, including the results already applied.
        if (!AddExperience(result.accountId, result.experience, season) ||
            !AddCoins(result.accountId, result.coins)) {
            stored = false;
            break;
        }
    }
    if (stored) {
        StatementScope scope(matchRelease_);
        // Outside a transaction this release is the commit and can fail, in which case control
        // falls through to the undo below.
        if (RunChange(*scope, "record match results", false)) {
            return true;
        }
    }
    // Undoes everything since the savepoint; the release then ends it (and any transaction it began).
    {
        StatementScope scope(matchRollback_);
        scope->Run();
    }
    StatementScope scope(matchRelease_);
    scope->Run();
    return false;
}

bool SqliteAccountStore::SetAdsShown(std::int64_t id, std::int64_t lastAdsShown, std::uint8_t adsPoints) {
    StatementScope scope(setAdsShown_);
    scope->Bind(1, id).Bind(2, lastAdsShown).Bind(3, std::int64_t{adsPoints});
    return RunChange(*scope, "record a rewarded video");
}

// Gives the values in ascending order; an empty list means that nothing of this kind was read.
// After a read error the rows gathered so far are still returned, with the error logged.
std::vector<std::uint16_t> SqliteAccountStore::OwnedItems(std::int64_t id, std::uint8_t kind) {
    StatementScope scope(ownedItems_);
    scope->Bind(1, id).Bind(2, std::int64_t{kind});
    std::vector<std::uint16_t> values;
    while (scope->StepRow()) {
        values.push_back(static_cast<std::uint16_t>(scope->Int(0)));
    }
    if (scope->Failed()) {
        log_.Error("Store: cannot read owned items: " + db_.LastError());
    }
    return values;
}

// A plain INSERT without a conflict clause, so a row the table's constraints reject comes back as
// false.
bool SqliteAccountStore::AddOwnedItem(std::int64_t id, std::uint8_t kind, std::uint16_t value) {
    StatementScope scope(addOwnedItem_);
    scope->Bind(1, id).Bind(2, std::int64_t{kind}).Bind(3, std::int64_t{value});
    return RunChange(*scope, "add an owned item");
}

bool SqliteAccountStore::AddGift(std::int64_t id, const GiftRecord& gift) {
    StatementScope scope(addGift_);
    scope->Bind(1, id)
        .Bind(2, gift.from)
        .Bind(3, std::int64_t{gift.kind})
        .Bind(4, std::int64_t{gift.quantity});
    return RunChange(*scope, "add a gift");
}

// Lists the gifts in id order and leaves them stored; DeleteGifts removes them in a separate step.
std::vector<GiftRecord> SqliteAccountStore::Gifts(std::int64_t id) {
    StatementScope scope(gifts_);
    scope->Bind(1, id);
    std::vector<GiftRecord> gifts;
    while (scope->StepRow()) {
        gifts.push_back(GiftRecord{scope->Text(0), static_cast<std::uint8_t>(scope->Int(1)),
                                   static_cast<std::uint16_t>(scope->Int(2))});
    }
    if (scope->Failed()) {
        log_.Error("Store: cannot read gifts: " + db_.LastError());
    }
    return gifts;
}

int SqliteAccountStore::GiftCount(std::int64_t id) {
    StatementScope scope(giftCount_);
    scope->Bind(1, id);
    // COUNT(*) yields a row even for an account without gifts, so the fallback 0 stands for a
    // failed read.
    return scope->StepRow() ? static_cast<int>(scope->Int(0)) : 0;
}

bool SqliteAccountStore::DeleteGifts(std::int64_t id) {
    StatementScope scope(deleteGifts_);
    scope->Bind(1, id);
    // Having no gifts to delete counts as success.
    return RunChange(*scope, "delete gifts", false);
}

// Serves both rankings, so topTotal_ and topSeason_ must select name, color1, xp, icon and frame
// in this order. The xp is the lifetime total in one and the season's in the other.
std::vector<RankingEntry> SqliteAccountStore::ReadRanking(SqliteStatement& statement) {
    std::vector<RankingEntry> entries;
    while (statement.StepRow()) {
        entries.push_back(RankingEntry{statement.Text(0), static_cast<std::uint16_t>(statement.Int(1)),
                                       static_cast<std::uint32_t>(statement.Int(2)),
                                       static_cast<std::uint16_t>(statement.Int(3)),
                                       static_cast<std::uint16_t>(statement.Int(4))});
    }
    if (statement.Failed()) {
        log_.Error("Store: cannot read a ranking: " + db_.LastError());
    }
    return entries;
}

// Equal totals are ordered by name. SQLite treats a negative limit as no limit, so callers should
// pass the count they want.
std::vector<RankingEntry> SqliteAccountStore::TopByTotalXp(int limit) {
    StatementScope scope(topTotal_);
    scope->Bind(1, std::int64_t{limit});
    return ReadRanking(*scope);
}

// Accounts with no experience in the season are left out, so fewer entries than the limit may come
// back.
std::vector<RankingEntry> SqliteAccountStore::TopBySeasonXp(int season, int limit) {
    StatementScope scope(topSeason_);
    scope->Bind(1, std::int64_t{season}).Bind(2, std::int64_t{limit});
    return ReadRanking(*scope);
}

// Uses the same filter and order as TopBySeasonXp but yields ids. Change both queries together, or
// the ranks shown and the accounts returned here drift apart.
std::vector<std::int64_t> SqliteAccountStore::TopAccountsBySeasonXp(int season, int limit) {
    StatementScope scope(topSeasonIds_);
    scope->Bind(1, std::int64_t{season}).Bind(2, std::int64_t{limit});
    std::vector<std::int64_t> ids;
    while (scope->StepRow()) {
        ids.push_back(scope->Int(0));
    }
    return ids;
}

bool SqliteAccountStore::IsSeasonClosed(int season) {
    StatementScope scope(seasonClosed_);
    scope->Bind(1, std::int64_t{season});
    // The row's presence is the answer; its value is not read.
    return scope->StepRow();
}

// Adds the row that IsSeasonClosed looks for. No method of this store removes it, so a season
// stays closed.
bool SqliteAccountStore::MarkSeasonClosed(int season) {
    StatementScope scope(closeSeason_);
    scope->Bind(1, std::int64_t{season});
    return RunChange(*scope, "close a season");
}

}  // namespace server
