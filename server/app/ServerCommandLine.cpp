#include "server/app/ServerCommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace server {

std::string DefaultDatabasePath() {
    std::filesystem::path folder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        folder = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = std::filesystem::path(home) / ".local" / "share";
    } else {
        folder = ".";
    }
    return (folder / "parcelora-server" / "parcelora.db").string();
}

std::optional<ServerCommandLine> ParseServerCommandLine(int argc, char** argv, int& exitCode) {
    ServerCommandLine settings;
    std::string ports(protocol::kDefaultPortList);
    std::string logLevel = "info";
    settings.databasePath = DefaultDatabasePath();

    CLI::App app{"Parcelora reference game server"};
    app.add_option("--listen", settings.listen, "addresses to listen on")
        ->delimiter(',')
        ->capture_default_str();
    app.add_option("--ports", ports, "PORT:KIND entries, KIND bichannel, tcp, websocket or 0, 1, 2")
        ->capture_default_str();
    app.add_option("--db", settings.databasePath, "SQLite database file")->capture_default_str();
    app.add_option("--outbox", settings.outboxFolder,
                   "folder for mail files (default: 'outbox' beside the database)");
    app.add_option("--min-version", settings.minVersion, "oldest client version allowed to sign in")
        ->capture_default_str();
    app.add_option("--salt-iterations", settings.saltIterations, "PBKDF2 iterations clients use")
        ->check(CLI::Range(1, 10'000'000))
        ->capture_default_str();
    app.add_option("--log-level", logLevel, "debug, info, warning or error")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        exitCode = app.exit(error);
        return std::nullopt;
    }

    const protocol::PortListParse parsed = protocol::ParsePortList(ports);
    if (!parsed.Ok()) {
        std::cerr << "--ports: " << parsed.error << "\n";
        exitCode = 2;
        return std::nullopt;
    }
    settings.ports = parsed.ports;
    const auto level = Log::ParseLevel(logLevel);
    if (!level) {
        std::cerr << "--log-level: expected debug, info, warning or error, not \"" << logLevel << "\"\n";
        exitCode = 2;
        return std::nullopt;
    }
    settings.logLevel = *level;
    if (settings.listen.empty()) {
        std::cerr << "--listen: at least one address is needed\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (settings.outboxFolder.empty()) {
        settings.outboxFolder =
            (std::filesystem::path(settings.databasePath).parent_path() / "outbox").string();
    }
    return settings;
}

}  // namespace server
