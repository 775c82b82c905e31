// parcelora-server: the game logic on the network host, until SIGINT or SIGTERM.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <system_error>

#include <boost/asio/signal_set.hpp>

#include "server/app/DatabaseLock.h"
#include "server/app/ServerCommandLine.h"
#include "server/logic/GameLogic.h"
#include "server/net/Log.h"
#include "server/net/ServerHost.h"

namespace {

// Creates the folder with its missing parents; one that exists already is no error. An empty path
// comes from a bare file name such as game.db, which lies in the working directory, so there is
// nothing to create.
bool PrepareFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        server::Log::Error("cannot create " + folder.string() + ": " + error.message());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto settings = server::ParseServerCommandLine(argc, argv, exitCode);
    if (!settings) return exitCode;
    server::Log::SetLevel(settings->logLevel);
    // This has to come before the lock, whose file is created beside the database by a call that
    // makes no folders.
    if (!PrepareFolder(std::filesystem::path(settings->databasePath).parent_path()) ||
        !PrepareFolder(settings->outboxFolder)) {
        return 1;
    }
    // Two servers writing one database would each believe it alone holds the accounts.
    const server::DatabaseLock databaseLock(settings->databasePath);
    // Checked before the logic is given the database path, so a refused server does not get as far
    // as opening the database.
    if (!databaseLock.Held()) {
        server::Log::Error(databaseLock.Error());
        return 1;
    }

    server::ServerHostOptions hostOptions;
    hostOptions.idleTimeout = std::chrono::seconds(settings->idleTimeoutSeconds);
    server::ServerHost host(hostOptions);
    // The host and the clock are declared ahead of the logic built on them, so they are destroyed
    // after it. The database lock, declared earlier still, is released last.
    server::SystemServerClock clock;
    server::LogicOptions logicOptions;
    logicOptions.databasePath = settings->databasePath;
    logicOptions.outboxFolder = settings->outboxFolder;
    logicOptions.minVersion = settings->minVersion;
    logicOptions.saltIterations = settings->saltIterations;
    logicOptions.robotTurnBudget = std::chrono::milliseconds(settings->robotBudgetMs);
    // The command line limits this to 0 to 10,000, so the change to unsigned cannot wrap.
    logicOptions.rewardedVideoCoins = static_cast<std::uint32_t>(settings->videoCoins);
    logicOptions.demoPlayers = settings->demoPlayers;
    // With 1, a server started at noon today begins its calendar at noon tomorrow. With 0 the
    // option is left as LogicOptions sets it.
    if (settings->daysAhead > 0) {
        logicOptions.wallClockStart =
            std::chrono::system_clock::now() + std::chrono::days(settings->daysAhead);
        server::Log::Info("the calendar runs " + std::to_string(settings->daysAhead) +
                          " days ahead of the system clock");
    }
    logicOptions.log = [](server::LogicLogLevel level, std::string_view line) {
        // Levels other than Error and Warning are written as Info.
        const server::LogLevel mapped = level == server::LogicLogLevel::Error     ? server::LogLevel::Error
                                        : level == server::LogicLogLevel::Warning ? server::LogLevel::Warning
                                                                                  : server::LogLevel::Info;
        server::Log::Write(mapped, line);
    };
    server::GameLogic logic(logicOptions, host.Sender(), clock);
    if (!logic.Ready()) {
        server::Log::Error("the game logic could not start: " + logic.StartupError());
        return 1;
    }

    if (!host.Start(logic, settings->listen, settings->ports)) return 1;
    server::Log::Info("database " + settings->databasePath + ", outbox " + settings->outboxFolder);

    boost::asio::io_context signals;
    boost::asio::signal_set stopSignals(signals, SIGINT, SIGTERM);
    stopSignals.async_wait([](const boost::system::error_code&, int signal) {
        server::Log::Info(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    });
    // Blocks the main thread until a signal arrives. The single wait is the only work of this
    // context, so run returns once its handler has finished.
    signals.run();
    // Stopped here, while the logic it was started with still exists; the logic is destroyed when
    // main returns.
    host.Stop();
    return 0;
}
