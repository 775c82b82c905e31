/*
 * Builds the server's settings in three stages: defaults are put in place, option handlers
 * overwrite them while the command line is parsed, and values that depend on other options are
 * filled in last. The handlers report a bad value by returning a message, with an empty string
 * meaning success. The parser's output, error text and exit code are passed on, and settings are
 * returned when the outcome says the server should run.
 */
#include "server/app/ServerCommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "core/cli/CommandLine.h"

namespace server {
namespace {

#if defined(PARCELORA_VERSION)
constexpr const char* kServerVersion = PARCELORA_VERSION;
#else
constexpr const char* kServerVersion = "unknown";
#endif

}  // namespace

std::string DefaultDatabasePath() {
    std::filesystem::path folder;
    // An empty variable counts as unset. With neither variable set the path is relative to the
    // working directory: ./parcelora/server/parcelora.db.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        folder = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = std::filesystem::path(home) / ".local" / "share";
    } else {
        folder = ".";
    }
    return (folder / "parcelora" / "server" / "parcelora.db").string();
}

std::optional<ServerCommandLine> ParseServerCommandLine(int argc, const char* const* argv, int& exitCode) {
    ServerCommandLine settings;
    // Set before the options are added, because the help text of --db quotes it as the default.
    settings.databasePath = DefaultDatabasePath();
    bool listenGiven = false;

    // The handlers added below write through references into `settings` and `listenGiven`, so both
    // must stay in place until Parse has returned.
    cli::CommandLine line(
        "parcelora-server",
        "parcelora-server [--listen ADDRS] [--ports LIST] [--db FILE] [--outbox DIR]\n"
        "                        [--min-version X.Y.Z] [--salt-iterations N] [--robot-budget-ms N]\n"
        "                        [--idle-timeout SECONDS] [--video-coins N] [--demo-players]\n"
        "                        [--days-ahead N] [--log-level LEVEL]",
        std::string("parcelora-server ") + kServerVersion);
    line.AddOption("--listen", "ADDRS", "addresses to listen on, separated by commas (default 127.0.0.1,::1)",
                   [&](const std::string& value) {
                       std::vector<std::string> addresses;
                       std::size_t start = 0;
                       // The bound is <= so that a trailing comma is noticed: for "a," the second
                       // round starts at 2, the size, finds an empty address and refuses the
                       // value. An empty value fails the same way. After the last address `start`
                       // is size + 1 and the loop ends.
                       while (start <= value.size()) {
                           const std::size_t comma = std::min(value.find(',', start), value.size());
                           std::string address = value.substr(start, comma - start);
                           if (address.empty())
                               return std::string("an address is empty in \"" + value + "\"");
                           addresses.push_back(std::move(address));
                           start = comma + 1;
                       }
                       // The first --listen replaces the two loopback defaults and later ones add
                       // to it. The addresses are gathered in a list of their own first, so a
                       // refused value changes nothing in the settings.
                       if (!listenGiven) settings.listen.clear();
                       listenGiven = true;
                       settings.listen.insert(settings.listen.end(), addresses.begin(), addresses.end());
                       return std::string();
                   });
    line.AddOption("--ports", "LIST",
                   "PORT:KIND entries, KIND bichannel, tcp, websocket (any case) or 0, 1, 2 (default " +
                       std::string(protocol::kDefaultPortList) + ")",
                   [&](const std::string& value) {
                       // Unlike --listen, a repeated --ports replaces the list given before.
                       const protocol::PortListParse parsed = protocol::ParsePortList(value);
                       if (!parsed.Ok()) return parsed.error;
                       settings.ports = parsed.ports;
                       return std::string();
                   });
    line.AddOption("--db", "FILE", "SQLite database file (default " + settings.databasePath + ")",
                   settings.databasePath);
    line.AddOption("--outbox", "DIR", "folder for mail files (default: 'outbox' beside the database)",
                   settings.outboxFolder);
    line.AddOption("--min-version", "X.Y.Z",
                   "oldest client version allowed to sign in (default " + settings.minVersion + ")",
                   settings.minVersion);
    // A whole number from `low` to `high` into `target`.
    const auto wholeNumber = [&line](std::string name, std::string valueName, std::string help, int low,
                                     int high, int& target) {
        // The default shown is whatever `target` holds at this moment, so the field must still
        // have its default when the option is added.
        help += ", " + std::to_string(low) + " to " + std::to_string(high) + " (default " +
                std::to_string(target) + ")";
        line.AddOption(std::move(name), std::move(valueName), std::move(help),
                       [&target, low, high](const std::string& value) {
                           unsigned long long number = 0;
                           if (!cli::ReadWholeNumber(value, static_cast<unsigned long long>(low),
                                                     static_cast<unsigned long long>(high), number))
                               return "\"" + value + "\" is not a whole number from " + std::to_string(low) +
                                      " to " + std::to_string(high);
                           // The range check has passed and both bounds are ints, so the narrowing
                           // loses nothing.
                           target = static_cast<int>(number);
                           return std::string();
                       });
    };
    wholeNumber("--salt-iterations", "N", "PBKDF2 iterations clients use", 1, 10'000'000,
                settings.saltIterations);
    wholeNumber("--idle-timeout", "SECONDS", "close a connection silent this long, pings included", 1, 86'400,
                settings.idleTimeoutSeconds);
    wholeNumber("--robot-budget-ms", "N", "thinking time of a robot turn in milliseconds", 1, 10'000,
                settings.robotBudgetMs);
    wholeNumber("--video-coins", "N", "coins a watched rewarded video gives", 0, 10'000, settings.videoCoins);
    line.AddFlag("--demo-players",
                 "give a database without players a few sample players with experience (a demonstration "
                 "server: the leaderboard's pictures)",
                 settings.demoPlayers);
    wholeNumber("--days-ahead", "N",
                "run the calendar (daily gifts, seasons) N days ahead of the system clock (for tests)", 0,
                3650, settings.daysAhead);
    line.AddOption("--log-level", "LEVEL", "debug, info, warning or error (default info)",
                   [&](const std::string& value) {
                       const auto level = Log::ParseLevel(value);
                       if (!level) return "expected debug, info, warning or error, not \"" + value + "\"";
                       settings.logLevel = *level;
                       return std::string();
                   });

    // The exit code is handed over whether or not the server is to run; the caller needs it when
    // nothing is returned.
    const cli::CommandLineOutcome outcome = line.Parse(argc, argv);
    std::cout << outcome.output;
    if (!outcome.error.empty()) std::cerr << outcome.error << "\n";
    exitCode = outcome.exitCode;
    if (!outcome.run) return std::nullopt;
    // An empty list means that --ports was not given. The field has no default of its own to
    // clear.
    if (settings.ports.empty()) settings.ports = protocol::DefaultPorts();
    // Worked out after parsing, because --db may come anywhere on the line: /data/p.db gives
    // /data/outbox, and a bare p.db gives the relative folder outbox.
    if (settings.outboxFolder.empty()) {
        settings.outboxFolder =
            (std::filesystem::path(settings.databasePath).parent_path() / "outbox").string();
    }
    return settings;
}

}  // namespace server
