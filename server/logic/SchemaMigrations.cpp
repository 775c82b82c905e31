/*
 * Brings a database to the current schema by running SQL scripts from a fixed array. The version
 * stored in the file is also the index of the first script still to run, so array order is the
 * upgrade order. Each script commits together with its new version number, so an interrupted
 * upgrade leaves the file at the last finished step and the next call goes on from there. An
 * unreadable version, or one above the array's length, is refused before anything is written.
 */
#include "server/logic/SchemaMigrations.h"

#include <array>

#include "server/logic/SqliteDatabase.h"

namespace server {
namespace {

// Never edit a step once released: add a new one.
constexpr std::array kSteps = {
    // 1: accounts, bought items, gifts, reset codes, season experience.
    R"sql(
CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    salt BLOB NOT NULL,
    iterations INTEGER NOT NULL,
    verifier TEXT NOT NULL,
    coins INTEGER NOT NULL DEFAULT 0 CHECK (coins BETWEEN 0 AND 4294967295),
    xp INTEGER NOT NULL DEFAULT 0 CHECK (xp BETWEEN 0 AND 4294967295),
    ads_points INTEGER NOT NULL DEFAULT 0,
    last_login INTEGER NOT NULL,
    last_ads_shown INTEGER NOT NULL,
    icon INTEGER NOT NULL DEFAULT 0,
    frame INTEGER NOT NULL DEFAULT 0,
    color1 INTEGER NOT NULL DEFAULT 2,
    color2 INTEGER NOT NULL DEFAULT 3,
    color3 INTEGER NOT NULL DEFAULT 4,
    color4 INTEGER NOT NULL DEFAULT 5,
    daily_day INTEGER NOT NULL DEFAULT 0,
    daily_date INTEGER NOT NULL DEFAULT -1,
    wrong_passwords INTEGER NOT NULL DEFAULT 0,
    locked_until INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL
);
CREATE TABLE owned_items (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    kind INTEGER NOT NULL,
    value INTEGER NOT NULL,
    PRIMARY KEY (account_id, kind, value)
);
CREATE TABLE gifts (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    from_text TEXT NOT NULL,
    kind INTEGER NOT NULL,
    quantity INTEGER NOT NULL
);
CREATE INDEX gifts_by_account ON gifts(account_id);
CREATE TABLE reset_codes (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
    code_hash BLOB NOT NULL,
    code_key BLOB NOT NULL,
    new_salt BLOB NOT NULL,
    expires INTEGER NOT NULL,
    wrong_tries INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE season_xp (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    season INTEGER NOT NULL,
    xp INTEGER NOT NULL,
    PRIMARY KEY (account_id, season)
);
CREATE INDEX season_xp_ranking ON season_xp(season, xp DESC);
CREATE TABLE closed_seasons (
    season INTEGER PRIMARY KEY
);
)sql",
    // 2: names and e-mail addresses compared by their keys (account::NameKey, filled in by the
    // store on opening); wrong passwords counted per account and source address.
    R"sql(
ALTER TABLE accounts ADD COLUMN name_key TEXT;
ALTER TABLE accounts ADD COLUMN email_key TEXT;
CREATE INDEX accounts_by_name_key ON accounts(name_key);
CREATE INDEX accounts_by_email_key ON accounts(email_key);
CREATE TABLE sign_in_failures (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    address TEXT NOT NULL,
    failures INTEGER NOT NULL,
    last_failure INTEGER NOT NULL,
    blocked_until INTEGER NOT NULL,
    PRIMARY KEY (account_id, address)
);
)sql",
};

int ReadUserVersion(SqliteDatabase& db) {
    SqliteStatement statement = db.Prepare("PRAGMA user_version");
    return statement.StepRow() ? static_cast<int>(statement.Int(0)) : -1;
}

}  // namespace

// The version is the array's length, so appending a step raises it with no second number to keep
// in line.
int SchemaVersion() {
    return static_cast<int>(kSteps.size());
}

// On failure, steps committed earlier in the same call stay applied; only the failing one is
// undone. The error text is written on failure only.
bool MigrateSchema(SqliteDatabase& db, std::string& error) {
    const int current = ReadUserVersion(db);
    if (current < 0) {
        error = "cannot read the schema version: " + db.LastError();
        return false;
    }
    // With two steps, a file at version 3 stops here: its tables may have a shape these scripts do
    // not know.
    if (current > SchemaVersion()) {
        error = "the database has schema version " + std::to_string(current) + ", newer than this server's " +
                std::to_string(SchemaVersion());
        return false;
    }
    // A file at version 1 starts with step = 1, runs kSteps[1] (the second script) and stores 2. A
    // file already at 2 skips the loop and succeeds.
    for (int step = current; step < SchemaVersion(); ++step) {
        // PRAGMA takes no bound parameters; the number is ours, not input.
        const std::string setVersion = "PRAGMA user_version = " + std::to_string(step + 1);
        // The version is set inside the transaction because SQLite rolls user_version back with
        // the tables; set outside, a crash between the two could make a script run twice and fail
        // on its CREATE TABLE. The chain stops at the first failure, so COMMIT is reached only
        // after the script and the version both succeeded.
        if (!db.Exec("BEGIN IMMEDIATE") || !db.Exec(kSteps[static_cast<std::size_t>(step)]) ||
            !db.Exec(setVersion.c_str()) || !db.Exec("COMMIT")) {
            // The message is taken before the rollback, as a further statement on the connection
            // may replace it.
            error = "schema step " + std::to_string(step + 1) + " failed: " + db.LastError();
            db.Exec("ROLLBACK");
            return false;
        }
    }
    return true;
}

}  // namespace server
