#pragma once
// The program's settings as given on its command line.
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/PortList.h"
#include "server/net/Log.h"

namespace server {

struct ServerCommandLine {
    std::vector<std::string> listen{"127.0.0.1", "::1"};
    std::vector<protocol::PortEntry> ports;
    std::string databasePath;
    std::string outboxFolder;
    std::string minVersion = "2.0.3";
    int saltIterations = 10000;
    LogLevel logLevel = LogLevel::Info;
};

// Parses argv; on --help or an error prints what is due and returns the exit code in `exitCode`.
std::optional<ServerCommandLine> ParseServerCommandLine(int argc, char** argv, int& exitCode);

// $XDG_DATA_HOME/parcelora-server/parcelora.db, else ~/.local/share/parcelora-server/parcelora.db.
std::string DefaultDatabasePath();

}  // namespace server
