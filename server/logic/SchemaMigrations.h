#pragma once
// The database schema as an ordered list of steps. The file's user_version counts the steps applied;
// opening a database applies the missing ones in order, each in a transaction of its own.
#include <string>

namespace server {

class SqliteDatabase;

int SchemaVersion();
// Brings the database to SchemaVersion(); false with a reason when a step fails or the file is
// newer than this program.
bool MigrateSchema(SqliteDatabase& db, std::string& error);

}  // namespace server
