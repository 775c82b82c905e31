#pragma once
// The program's settings as given on its command line.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/PortList.h"
#include "server/match/SearchBudget.h"
#include "server/net/Log.h"

namespace server {

struct ServerCommandLine {
    std::vector<std::string> listen{"127.0.0.1", "::1"};
    std::vector<protocol::PortEntry> ports;
    std::string databasePath;
    std::string outboxFolder;
    std::string minVersion = "2.0.3";
    int saltIterations = 10000;
    // A connection that sends nothing (pings included) for this long is closed.
    int idleTimeoutSeconds = 60;
    // A robot turn's thinking time, milliseconds.
    int robotBudgetMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(match::RobotBudget::kDefaultTime).count());
    // Coins each credited rewarded video gives.
    int videoCoins = 10;
    // Sample players for an empty database.
    bool demoPlayers = false;
    LogLevel logLevel = LogLevel::Info;
    // The logic's calendar (daily gifts, seasons, the dates it shows) this many days ahead of the
    // system clock: a test of the next day's sign-in runs a second server on the same database.
    int daysAhead = 0;
};

// Parses argv; on --help, --version or an error prints what is due, gives nothing and sets
// `exitCode` (2 for a bad option).
std::optional<ServerCommandLine> ParseServerCommandLine(int argc, const char* const* argv, int& exitCode);

// $XDG_DATA_HOME/parcelora/server/parcelora.db, else ~/.local/share/parcelora/server/parcelora.db:
// the folder scripts/play gives the local server.
std::string DefaultDatabasePath();

}  // namespace server
