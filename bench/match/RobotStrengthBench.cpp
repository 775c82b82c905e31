// The strength table: every pairing of robot levels on every board and two value ranges, from
// seeded games with the first move alternating. Prints a Markdown table; ties count as half a win
// and are also shown on their own.
//
//   bench_robot_strength [--games N] [--threads T] [--board NAME] [--values MIN..MAX]
//                        [--pairing K] [--budget-ms M | --nodes N]
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/match/geometry/BoardCatalogue.h"
#include "server/match/Match.h"
#include "server/match/Robot.h"

namespace {

using server::match::LandValueRange;
using server::match::Match;
using server::match::MatchSetup;
using server::match::Robot;
using server::match::RobotLevel;
using server::match::RobotName;

// Results are counted from the strong side's view, whichever seat it plays from.
struct Pairing {
    RobotLevel strong;
    RobotLevel weak;
};

// The order here is the order of the table's columns and the index that --pairing takes. The
// separator row and the row filter in main are written for three entries, so a change in length
// has to be carried there too.
constexpr std::array<Pairing, 3> kPairings{{
    {RobotLevel::Expert, RobotLevel::Intermediate},
    {RobotLevel::Expert, RobotLevel::Beginner},
    {RobotLevel::Intermediate, RobotLevel::Beginner},
}};
// The --values option is compared with the text of these bounds, so the accepted spellings are
// 1..1 and -3..3.
constexpr std::array<LandValueRange, 2> kRanges{{{1, 1}, {-3, 3}}};

// The tally of one table cell, atomic because workers may finish games of the same cell at the
// same time. Losses are not stored: they are games minus wins minus ties.
struct Cell {
    std::atomic<int> wins{0};
    std::atomic<int> ties{0};
    std::atomic<int> games{0};
};

struct Options {
    int games = 200;
    unsigned threads = 8;
    std::string board;
    std::string values;  // "MIN..MAX": one value range only
    int pairing = -1;    // one pairing only, by its column (0 to 2)
    std::chrono::milliseconds budget{50};
    std::uint64_t nodes = 0;  // a node budget instead of the time budget: the same games on any machine
};

// +1 when the strong level wins, 0 on a tie, -1 when it loses.
int PlayGame(const geometry::Board& board, Pairing pairing, LandValueRange range, std::uint64_t seed,
             bool strongFirst, const Options& options) {
    MatchSetup setup;
    setup.seats = {1, 2};
    setup.values = range;
    setup.seed = seed;
    auto match = Match::Create(board, setup);
    // The seeds follow the seat, not the level: seed 1000 gives 2001 and 2002, seed 1001 gives
    // 2003 and 2004, so no two robots of neighbouring games share one.
    Robot robots[2] = {Robot(strongFirst ? pairing.strong : pairing.weak, seed * 2 + 1),
                       Robot(strongFirst ? pairing.weak : pairing.strong, seed * 2 + 2)};
    for (Robot& robot : robots) {
        // Both robots get the same limits, so the level is what sets the sides apart.
        server::match::RobotBudget limits;
        limits.time = options.budget;
        limits.nodes = options.nodes;
        robot.SetBudget(limits);
    }
    // One turn may bring several lines. They are all played before the turn and the position are
    // read again.
    while (!match->IsOver()) {
        const std::size_t seat = match->WhoseTurn() == 1 ? 0 : 1;
        for (const auto line : robots[seat].PlayTurn(match->Position(), match->LandValues())) {
            match->SelectLine(match->Seats()[seat], line);
        }
    }
    // Score takes the seat's player number, 1 or 2, so the strong side is looked up by who moved
    // first.
    const int strong = match->Score(strongFirst ? 1 : 2);
    const int weak = match->Score(strongFirst ? 2 : 1);
    return strong > weak ? 1 : strong == weak ? 0 : -1;
}

// Whether a cell is played: every cell unless --values or --pairing picks some.
bool Selected(const Options& options, std::size_t range, std::size_t pairing) {
    // Builds the text the user would type, such as "-3..3" for the second range.
    const std::string name = std::to_string(kRanges[range].min) + ".." + std::to_string(kRanges[range].max);
    // Both filters must agree. An empty range text or a negative pairing lets everything through.
    return (options.values.empty() || options.values == name) &&
           (options.pairing < 0 || static_cast<std::size_t>(options.pairing) == pairing);
}

Options Parse(int argc, char** argv) {
    Options options;
    // Arguments are read as flag and value in steps of two. An unknown flag is passed over
    // together with its value, and a last flag without a value is ignored.
    for (int k = 1; k + 1 < argc; k += 2) {
        if (std::strcmp(argv[k], "--games") == 0) options.games = std::atoi(argv[k + 1]);
        if (std::strcmp(argv[k], "--threads") == 0)
            options.threads = static_cast<unsigned>(std::atoi(argv[k + 1]));
        if (std::strcmp(argv[k], "--nodes") == 0) options.nodes = std::strtoull(argv[k + 1], nullptr, 10);
        if (std::strcmp(argv[k], "--board") == 0) options.board = argv[k + 1];
        if (std::strcmp(argv[k], "--values") == 0) options.values = argv[k + 1];
        if (std::strcmp(argv[k], "--pairing") == 0) options.pairing = std::atoi(argv[k + 1]);
        if (std::strcmp(argv[k], "--budget-ms") == 0)
            options.budget = std::chrono::milliseconds(std::atoi(argv[k + 1]));
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    std::vector<std::string> names;
    // A board name that matches nothing leaves the list empty, and the table then has only its
    // heading.
    for (const auto& name : geometry::BoardNames()) {
        if (options.board.empty() || options.board == name) names.push_back(name);
    }
    std::vector<geometry::Board> boards;
    // boards and names stay parallel: the same index is used for playing and for printing the row.
    for (const auto& name : names) boards.push_back(*geometry::BuildBoard(name));

    const std::size_t cellCount = boards.size() * kRanges.size() * kPairings.size();
    // Sized once and never grown, since atomics cannot be moved to a new place.
    std::vector<Cell> cells(cellCount);
    const std::size_t jobs = cellCount * static_cast<std::size_t>(options.games);
    std::atomic<std::size_t> next{0};
    const auto started = std::chrono::steady_clock::now();
    auto work = [&] {
        // The atomic increment hands each job number to exactly one worker, so the threads need no
        // other coordination.
        for (std::size_t job = next++; job < jobs; job = next++) {
            // A job number unfolds into game, pairing, range and board, the game changing fastest.
            // With 200 games a cell, job 1450 is game 50 of cell 7, which is board 1, range 0 and
            // pairing 1.
            const std::size_t cell = job / static_cast<std::size_t>(options.games);
            const auto game = static_cast<std::uint64_t>(job % static_cast<std::size_t>(options.games));
            const std::size_t board = cell / (kRanges.size() * kPairings.size());
            const std::size_t range = cell / kPairings.size() % kRanges.size();
            const std::size_t pairing = cell % kPairings.size();
            // Jobs of unselected cells are numbered and then skipped, so the cell layout does not
            // depend on the filters.
            if (!Selected(options, range, pairing)) continue;
            // The same seeds (so the same land values) in every cell of a board and range.
            const std::uint64_t seed = 1000 + game / 2;
            // Games 2k and 2k+1 share a seed and differ in who starts: games 0 and 1 both use seed
            // 1000, first with the strong level opening, then with the weak one. An odd game count
            // leaves the last game without its mirror.
            const int outcome =
                PlayGame(boards[board], kPairings[pairing], kRanges[range], seed, game % 2 == 0, options);
            // A loss raises only the game count.
            if (outcome > 0) ++cells[cell].wins;
            if (outcome == 0) ++cells[cell].ties;
            ++cells[cell].games;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, options.threads); ++t) threads.emplace_back(work);
    // The plain reads of the cells below rely on every worker having finished.
    for (auto& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("| board | values |");
    for (const Pairing& pairing : kPairings) {
        std::printf(" %s vs %s |", std::string(RobotName(pairing.strong)).c_str(),
                    std::string(RobotName(pairing.weak)).c_str());
    }
    std::printf("\n|---|---|---|---|---|\n");
    for (std::size_t board = 0; board < boards.size(); ++board) {
        for (std::size_t range = 0; range < kRanges.size(); ++range) {
            // Drops the row of a range that --values left out, where no column would have a
            // figure.
            if (!options.values.empty() && !Selected(options, range, 0) && !Selected(options, range, 1) &&
                !Selected(options, range, 2))
                continue;
            std::printf("| %s | %d..%d |", names[board].c_str(), kRanges[range].min, kRanges[range].max);
            for (std::size_t pairing = 0; pairing < kPairings.size(); ++pairing) {
                // The inverse of the workers' split: board 1, range 0 and pairing 1 give (1 * 2 +
                // 0) * 3 + 1 = 7.
                const Cell& cell = cells[(board * kRanges.size() + range) * kPairings.size() + pairing];
                if (!Selected(options, range, pairing)) {
                    std::printf(" — |");
                    continue;
                }
                // With 120 wins and 10 ties in 200 games the share is 125 / 200, printed as 62.5
                // %. The floor of one keeps an empty cell from dividing by zero.
                const double share = (cell.wins + 0.5 * cell.ties) / std::max(1, cell.games.load());
                std::printf(" %.1f %% (%d ties) |", 100.0 * share, cell.ties.load());
            }
            std::printf("\n");
        }
    }
    // A node count other than zero is named in place of the time.
    const std::string budget = options.nodes != 0 ? std::to_string(options.nodes) + " search nodes"
                                                  : std::to_string(options.budget.count()) + " ms";
    std::printf("\n%d games per cell, %.0f s on %u threads, robot budget %s a turn\n", options.games, seconds,
                options.threads, budget.c_str());
    return 0;
}
