/*
 * Owns one SQLite connection and the statements prepared on it. A caller opens the database,
 * prepares a statement, binds its values, steps through the rows and reads their columns, then
 * resets the statement before using it again. Errors from binding and stepping gather in one flag
 * on the statement, so a chain of binds needs no check in between: the next step refuses to run
 * and the failure shows there.
 */
#include "server/logic/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace server {

SqliteStatement::~SqliteStatement() {
    if (statement_ != nullptr) {
        sqlite3_finalize(statement_);
    }
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)),
      failed_(other.failed_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test, a move onto itself would finalize the handle and then store the same dead
    // pointer again.
    if (this != &other) {
        if (statement_ != nullptr) {
            sqlite3_finalize(statement_);
        }
        db_ = std::exchange(other.db_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
        failed_ = other.failed_;
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (statement_ == nullptr || sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        failed_ = true;
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may go
    // away before the statement runs.
    if (statement_ == nullptr || sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                                     SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
        failed_ = true;
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::span<const std::uint8_t> blob) {
    // An empty span may have no data pointer; SQLite would then bind NULL instead of an empty blob.
    static const std::uint8_t kEmpty = 0;
    const void* data = blob.empty() ? &kEmpty : blob.data();
    if (statement_ == nullptr ||
        sqlite3_bind_blob64(statement_, index, data, blob.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
        failed_ = true;
    }
    return *this;
}

bool SqliteStatement::StepRow() {
    // A failed bind stops the statement here, before it can run with a parameter left NULL.
    if (statement_ == nullptr || failed_) {
        failed_ = true;
        return false;
    }
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    // SQLITE_DONE leaves the flag clear, which is how a caller tells the end of the rows from an
    // error.
    if (result != SQLITE_DONE) {
        failed_ = true;
    }
    return false;
}

bool SqliteStatement::Run() {
    while (StepRow()) {
    }
    return !failed_;
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // The size is asked for after the text, because fetching the text may convert the value and
    // change its length in bytes.
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::vector<std::uint8_t> SqliteStatement::Blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // SQLite returns a null pointer for a zero-length blob as well, so NULL and an empty blob both
    // come back as an empty vector.
    return data == nullptr ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(data, data + size);
}

void SqliteStatement::Reset() {
    if (statement_ != nullptr) {
        sqlite3_reset(statement_);
        // sqlite3_reset alone keeps the bound values, and they would carry over into the next use.
        sqlite3_clear_bindings(statement_);
    }
    failed_ = false;
}

SqliteDatabase::~SqliteDatabase() {
    if (db_ != nullptr) {
        // The v2 close puts off the real closing until the last statement is finalized, so a
        // statement may outlive this object.
        sqlite3_close_v2(db_);
    }
}

bool SqliteDatabase::Open(const std::string& path) {
    sqlite3* db = nullptr;
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not
    // use it at the same time.
    const int result = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is kept even when opening failed: it carries the message for LastError and still
    // has to be closed.
    db_ = db;
    if (result != SQLITE_OK) {
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // A lock held by another connection is waited for up to two seconds before a call fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

bool SqliteDatabase::Exec(const char* sql) {
    return db_ != nullptr && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (db_ == nullptr ||
        sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        return SqliteStatement();
    }
    return SqliteStatement(db_, statement);
}

std::string SqliteDatabase::LastError() const {
    return db_ == nullptr ? std::string("no database") : std::string(sqlite3_errmsg(db_));
}

std::int64_t SqliteDatabase::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteDatabase::Changes() const {
    return sqlite3_changes(db_);
}

}  // namespace server
