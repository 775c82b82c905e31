// 2,000 matches at once between loopback players at full speed, on the real server: listeners,
// network threads, the logic thread and the GameLogic over a temporary database.
//
// Figures, as percentiles of one run:
//  - inside the server, on the logic thread: from a line reaching the logic to the first send of
//    its broadcast (rules, robot-free turn handling, message building);
//  - at the players: from sending a line to receiving its broadcast, and for every fourth line the
//    same minus the round trip of a ping sent in the same write. The network thread answers the
//    ping the moment it reads it, next to the line, so the difference is what the server adds to
//    the line beyond the transport: the hand-over to the logic thread, the queue there, the
//    handling and the hand-back. The plain round trips at full speed are mostly queueing in the
//    closed loop (every match always has a line in flight), the same for the ping.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/match_server/BenchLogic.h"
#include "bench/match_server/LoadPlayers.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "server/logic/GameLogic.h"
#include "server/net/ServerHost.h"

namespace {

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// As many open files as the hard limit allows: every player holds a socket, and so does the server.
rlim_t RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t matches = argc > 1 ? std::stoul(argv[1]) : 2000;
    const rlim_t openFiles = RaiseOpenFileLimit();
    // Each match needs four sockets (two per side) and the process a few dozen more.
    const std::size_t fit = openFiles > 64 ? static_cast<std::size_t>((openFiles - 64) / 4) : 0;
    if (matches > fit) {
        std::printf("open-file limit %llu allows %zu matches only\n",
                    static_cast<unsigned long long>(openFiles), fit);
        matches = fit;
    }
    const std::size_t players = matches * 2;

    std::random_device entropy;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("parcelora-match-bench-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder);

    server::LogicOptions options;
    options.databasePath = (folder / "accounts.db").string();
    options.outboxFolder = (folder / "outbox").string();
    options.log = [](server::LogicLogLevel level, std::string_view line) {
        if (level != server::LogicLogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    };
    server::ServerHostOptions hostOptions;
    // Players at full speed send far more than a person can.
    hostOptions.requestsPerSecond = 1e6;
    hostOptions.requestBurst = 1e6;
    hostOptions.setupDeadline = std::chrono::seconds(60);

    std::vector<std::string> boards = geometry::BoardNames();
    double medianLines = 0;
    {
        std::vector<double> lines;
        for (const std::string& name : boards)
            lines.push_back(static_cast<double>(geometry::BuildBoard(name)->lines.size()));
        medianLines = Percentile(lines, 0.5);
    }

    server::SystemServerClock clock;
    server::ServerHost host(hostOptions);
    bench::BenchLogic benchLogic(host.Sender(), players, boards);
    server::GameLogic logic(options, benchLogic, clock);
    if (!logic.Ready()) {
        std::fprintf(stderr, "logic not ready: %s\n", logic.StartupError().c_str());
        return 1;
    }
    benchLogic.SetLogic(&logic);
    if (!host.Start(benchLogic, {"127.0.0.1"}, {{0, server::TransportKind::Tcp}})) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    const std::uint16_t port = *host.PortOf(server::TransportKind::Tcp);

    const auto start = std::chrono::steady_clock::now();
    const int loadThreads = argc > 2 ? std::stoi(argv[2]) : 4;
    bench::LoadPlayers load(port, players, loadThreads);
    const bench::PlayerFigures figures = load.Play(std::chrono::seconds(300));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    host.Stop();

    const std::vector<double>& inside = benchLogic.LineMicros();
    const double lineP50 = Percentile(figures.lineMicros, 0.5);
    const double lineP99 = Percentile(figures.lineMicros, 0.99);
    const double pingP50 = Percentile(figures.pingMicros, 0.5);
    const double pingP99 = Percentile(figures.pingMicros, 0.99);
    std::printf("matches started %zu, finished by both players %zu of %zu, players failed %zu\n",
                benchLogic.MatchesStarted(), figures.finished / 2, matches, figures.failed);
    std::printf("open-file limit %llu; boards cycled over %zu (median %.0f lines); %.1f s in all\n",
                static_cast<unsigned long long>(openFiles), boards.size(), medianLines, seconds);
    std::printf("lines %zu (%.0f per second)\n", figures.lineMicros.size(),
                static_cast<double>(figures.lineMicros.size()) / seconds);
    std::printf("inside the logic, arrival to broadcast: p50 %.1f us, p99 %.1f us (%zu lines)\n",
                Percentile(inside, 0.5), Percentile(inside, 0.99), inside.size());
    std::printf("player round trip of a line:  p50 %.1f us, p99 %.1f us\n", lineP50, lineP99);
    std::printf("player round trip of a ping:  p50 %.1f us, p99 %.1f us (%zu pings)\n", pingP50, pingP99,
                figures.pingMicros.size());
    std::printf("line minus its paired ping:   p50 %.1f us, p99 %.1f us (%zu pairs)\n",
                Percentile(figures.pairedMicros, 0.5), Percentile(figures.pairedMicros, 0.99),
                figures.pairedMicros.size());

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return figures.failed == 0 ? 0 : 2;
}
