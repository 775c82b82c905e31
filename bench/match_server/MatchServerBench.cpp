// Concurrent matches (2,000 by default) between loopback players on the real server (listeners, two
// network threads, the logic thread and the GameLogic over a temporary database), as an open-loop
// load: each match plays at a set pace, whatever the answers, and the paces step up phase by phase.
//
// For each pace (lines per second of each match; the offered rate is that times the matches):
//  - the round trip of a line, from its send to the arrival of its broadcast: p50, p99, max;
//  - the round trip of a ping measured alone (a phase of pings at the same pace, no lines), which is
//    the transport and the network threads without the logic;
//  - the lines sent late (their match had fallen a period behind): past the knee the load is no
//    longer open, the server sets the pace;
// and the knee: the lowest offered rate whose line p99 passes 5 ms. Inside the logic thread, from a
// line reaching the logic to the first send of its broadcast, over the whole run.
//
//   bench_match_server [MATCHES] [LOAD_THREADS] [SECONDS_PER_PHASE]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/match_server/BenchLogic.h"
#include "bench/match_server/LoadPlayers.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "server/logic/GameLogic.h"
#include "server/net/ServerHost.h"

namespace {

constexpr double kKneeMillis = 5.0;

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
    // The paces beyond the knee send far more than a person can.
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

    const int loadThreads = argc > 2 ? std::stoi(argv[2]) : 4;
    const double phaseSeconds = argc > 3 ? std::max(1.0, std::stod(argv[3])) : 6.0;
    // One line a second per match is a quick human pair; ten times that, and steps around and beyond.
    const std::vector<double> paces = {1, 2, 5, 10, 20, 40};
    std::vector<bench::LoadPhase> plan;
    for (double pace : paces) {
        const auto length = std::chrono::milliseconds(static_cast<long long>(phaseSeconds * 1000));
        plan.push_back({bench::LoadKind::Pings, pace, length / 2});
        plan.push_back({bench::LoadKind::Lines, pace, length});
    }
    const auto start = std::chrono::steady_clock::now();
    bench::LoadPlayers load(port, players, loadThreads);
    // The settle covers the matches' four-second countdown.
    const bench::PlayerFigures figures =
        load.Play(plan, std::chrono::milliseconds(5000), std::chrono::seconds(60));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    host.Stop();

    const std::vector<double>& inside = benchLogic.LineMicros();
    std::printf(
        "%zu matches on %d network threads, %d load threads; matches started %zu (ended and restarted "
        "%zu), players failed %zu\n",
        matches, hostOptions.networkThreads, loadThreads, benchLogic.MatchesStarted(),
        figures.matchesEnded / 2, figures.failed);
    std::printf(
        "open-file limit %llu; boards cycled over %zu (median %.0f lines); %.1f s in all, %.1f s a phase\n",
        static_cast<unsigned long long>(openFiles), boards.size(), medianLines, seconds, phaseSeconds);
    std::printf("inside the logic, arrival to broadcast: p50 %.1f us, p99 %.1f us (%zu lines)\n",
                Percentile(inside, 0.5), Percentile(inside, 0.99), inside.size());
    const std::vector<double>& ticks = benchLogic.TickMicros();
    std::printf("the logic's tick (every %lld ms; lines wait for it): p50 %.0f us, max %.0f us (%zu ticks)\n",
                static_cast<long long>(hostOptions.tickInterval.count()), Percentile(ticks, 0.5),
                ticks.empty() ? 0.0 : *std::max_element(ticks.begin(), ticks.end()), ticks.size());
    std::printf(
        "\n| lines/s per match | offered lines/s | lines/s done | line p50 ms | line p99 ms | line max ms | "
        "ping p99 alone ms | p99 line / ping | sent late |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::optional<double> knee;
    for (std::size_t i = 0; i < paces.size(); ++i) {
        const bench::PhaseFigures& pings = figures.phases[2 * i];
        const bench::PhaseFigures& lines = figures.phases[2 * i + 1];
        const double offered = paces[i] * static_cast<double>(matches);
        const double done = static_cast<double>(lines.micros.size()) / phaseSeconds;
        const double lineP99 = Percentile(lines.micros, 0.99) / 1000;
        const double pingP99 = Percentile(pings.micros, 0.99) / 1000;
        const double max =
            lines.micros.empty() ? 0 : *std::max_element(lines.micros.begin(), lines.micros.end());
        std::printf("| %g | %.0f | %.0f | %.2f | %.2f | %.2f | %.2f | %.2f | %.1f %% |\n", paces[i], offered,
                    done, Percentile(lines.micros, 0.5) / 1000, lineP99, max / 1000, pingP99,
                    pingP99 > 0 ? lineP99 / pingP99 : 0.0,
                    lines.micros.empty()
                        ? 0.0
                        : 100.0 * static_cast<double>(lines.late) / static_cast<double>(lines.micros.size()));
        if (!knee && lineP99 > kKneeMillis) knee = offered;
    }
    if (knee) {
        std::printf("\nknee: line p99 first passes %.0f ms at %.0f lines/s offered\n", kKneeMillis, *knee);
    } else {
        std::printf("\nknee: line p99 stays under %.0f ms up to %.0f lines/s offered\n", kKneeMillis,
                    paces.back() * static_cast<double>(matches));
    }

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return figures.failed == 0 ? 0 : 2;
}
