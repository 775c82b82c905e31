#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value reaches SQL through
// a bound parameter; statement texts are fixed strings of this folder.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Valid() const { return statement_ != nullptr; }

    // Parameters count from 1, as in the statement text (?1, ?2, ...).
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::span<const std::uint8_t> blob);

    // One step: true when a row is ready; false when done or failed (see Failed()).
    bool StepRow();
    // Runs a statement that returns no rows; true on success.
    bool Run();
    bool Failed() const { return failed_; }

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    std::vector<std::uint8_t> Blob(int column) const;

    // Clears bindings and rewinds, ready for the next use.
    void Reset();

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    bool failed_ = false;
};

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens or creates the file; false with LastError() on failure.
    bool Open(const std::string& path);
    bool IsOpen() const { return db_ != nullptr; }
    // Runs fixed SQL text (schema steps, transaction control).
    bool Exec(const char* sql);
    SqliteStatement Prepare(const char* sql);
    std::string LastError() const;
    std::int64_t LastInsertId() const;
    int Changes() const;

private:
    sqlite3* db_ = nullptr;
};

// Resets a cached statement when the scope using it ends.
class StatementScope {
public:
    explicit StatementScope(SqliteStatement& statement) : statement_(statement) {}
    ~StatementScope() { statement_.Reset(); }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;
    SqliteStatement* operator->() { return &statement_; }
    SqliteStatement& operator*() { return statement_; }

private:
    SqliteStatement& statement_;
};

}  // namespace server
