// The robot's move time on the biggest board (and on a small one), Expert next to Beginner, and the rules
// engine's line-apply rate next to a loop that only walks the same lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "core/match/geometry/BoardCatalogue.h"
#include "server/match/Match.h"
#include "server/match/Robot.h"

namespace {

using server::match::LineTaken;
using server::match::Match;
using server::match::MatchSetup;
using server::match::Robot;
using server::match::RobotLevel;
using Clock = std::chrono::steady_clock;

// Built on the first call and kept, so later matches share one board and the cost of building it
// is paid once.
const geometry::Board& Cube150() {
    static const geometry::Board board = *geometry::BuildBoard("CubeBoard_150");
    return board;
}

// The two seats hold player numbers 1 and 2, which is why the loops below turn WhoseTurn() == 1
// into seat index 0 and anything else into 1.
MatchSetup SetupFor(std::uint64_t seed, server::match::LandValueRange values = {-1, 2}) {
    MatchSetup setup;
    setup.seats = {1, 2};
    setup.values = values;
    setup.seed = seed;
    return setup;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

// Carries the Beginner run's p99 to the runs after it; zero means that run has not happened, and
// the ratio is then left out.
double beginnerP99 = 0;

// One whole game of the level against itself per iteration; every turn's planning is timed, with
// the server's default budget a turn.
void RobotTurnTime(benchmark::State& state, RobotLevel level, server::match::LandValueRange values,
                   const geometry::Board* board = nullptr) {
    // Gathers the turns of all iterations, so the percentiles are over every turn played, not per
    // game.
    std::vector<double> micros;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        auto match = Match::Create(board != nullptr ? *board : Cube150(), SetupFor(seed, values));
        // Each robot gets a seed of its own: game 1 uses 2 and 3, game 2 uses 4 and 5.
        Robot robots[2] = {Robot(level, seed * 2), Robot(level, seed * 2 + 1)};
        ++seed;
        while (!match->IsOver()) {
            const std::size_t seat = match->WhoseTurn() == 1 ? 0 : 1;
            const auto start = Clock::now();
            // Only the planning is between the clock readings; drawing the planned lines comes
            // after and is not counted.
            const auto turn = robots[seat].PlayTurn(match->Position(), match->LandValues());
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            for (auto line : turn) benchmark::DoNotOptimize(match->SelectLine(match->Seats()[seat], line));
        }
    }
    const double p99 = Percentile(micros, 0.99);
    state.counters["turns"] = static_cast<double>(micros.size());
    state.counters["p50_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = p99;
    state.counters["max_us"] = Percentile(micros, 1.0);
    const double budgetMicros =
        std::chrono::duration<double, std::micro>(server::match::RobotBudget::kDefaultTime).count();
    // A value of 1.0 means the slowest turn took exactly the default budget.
    state.counters["max_vs_budget"] = Percentile(micros, 1.0) / budgetMicros;
    if (level == RobotLevel::Beginner) {
        beginnerP99 = p99;
    } else if (beginnerP99 > 0) {
        state.counters["p99_vs_beginner"] = p99 / beginnerP99;
    }
}
// Registered first so that the runs below find its p99. The fixed 20 iterations play match seeds 1
// to 20 in every variant.
BENCHMARK_CAPTURE(RobotTurnTime, Beginner, RobotLevel::Beginner, {-1, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(RobotTurnTime, Expert, RobotLevel::Expert, {-1, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(RobotTurnTime, ExpertOnEqualLands, RobotLevel::Expert, {1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(RobotTurnTime, ExpertOnWideValues, RobotLevel::Expert, {-3, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// A board the search covers from its first line, where the searches get a bigger share.
const geometry::Board& Pyramid36() {
    static const geometry::Board board = *geometry::BuildBoard("PyramideBoard_36");
    return board;
}
// The board given here replaces the default cube, but p99_vs_beginner still divides by the
// Beginner's time on the cube.
BENCHMARK_CAPTURE(RobotTurnTime, ExpertOnPyramid36EqualLands, RobotLevel::Expert, {1, 1}, &Pyramid36())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The lines of one robot game, as (player, line) in the order they were drawn.
const std::vector<std::pair<std::uint16_t, std::uint16_t>>& RecordedGame() {
    // Played once, on first use, and before either caller starts its clock; both then go over the
    // same lines.
    static const auto game = [] {
        std::vector<std::pair<std::uint16_t, std::uint16_t>> lines;
        auto match = Match::Create(Cube150(), SetupFor(7));
        Robot robots[2] = {Robot(RobotLevel::Intermediate, 1), Robot(RobotLevel::Intermediate, 2)};
        while (!match->IsOver()) {
            const std::size_t seat = match->WhoseTurn() == 1 ? 0 : 1;
            for (auto line : robots[seat].PlayTurn(match->Position(), match->LandValues())) {
                lines.emplace_back(match->Seats()[seat], line);
                match->SelectLine(match->Seats()[seat], line);
            }
        }
        return lines;
    }();
    return game;
}

// Left by WalkLines for ApplyLines; zero leaves out the ratio.
double walkNanosPerLine = 0;

void WalkLines(benchmark::State& state) {
    const auto& game = RecordedGame();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Keeps the compiler from removing a loop whose results nobody uses.
        for (const auto& entry : game) benchmark::DoNotOptimize(entry);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * game.size()));
    walkNanosPerLine = seconds * 1e9 / static_cast<double>(state.iterations() * game.size());
}
BENCHMARK(WalkLines)->UseManualTime();

void ApplyLines(benchmark::State& state) {
    const auto& game = RecordedGame();
    double seconds = 0;
    for (auto _ : state) {
        // The setup must match the recorded game's, seed 7 included, so that the lines replay on
        // the same match. Each pass needs a fresh match, made before the clock starts so its
        // creation is not counted.
        auto match = Match::Create(Cube150(), SetupFor(7));
        const auto start = Clock::now();
        for (const auto& [player, line] : game) benchmark::DoNotOptimize(match->SelectLine(player, line));
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * game.size()));
    const double nanosPerLine = seconds * 1e9 / static_cast<double>(state.iterations() * game.size());
    state.counters["ns_per_line"] = nanosPerLine;
    if (walkNanosPerLine > 0) state.counters["vs_walk"] = nanosPerLine / walkNanosPerLine;
}
// Registered after WalkLines, whose figure it divides by. Manual time makes the reported time the
// replay alone.
BENCHMARK(ApplyLines)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
