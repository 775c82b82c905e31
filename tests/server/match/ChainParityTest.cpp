#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/match/geometry/BoardCatalogue.h"
#include "server/match/ChainParity.h"
#include "server/match/ExactEndgame.h"

namespace server::match {
namespace {

std::optional<std::uint16_t> SharedLine(const BoardTopology& topology, std::uint16_t a, std::uint16_t b) {
    for (std::uint16_t line : topology.LinesOf(a)) {
        const auto& lands = topology.LandsOf(line);
        if ((lands[0] == a && lands[1] == b) || (lands[0] == b && lands[1] == a)) return line;
    }
    return std::nullopt;
}

bool Touches(const BoardTopology& topology, std::uint16_t land, const std::vector<std::uint16_t>& lands) {
    return std::any_of(lands.begin(), lands.end(), [&](std::uint16_t other) {
        return other == land || SharedLine(topology, land, other).has_value();
    });
}

// A run of `length` lands from `start`, each touching only the one before and after it and none
// of `away`.
std::vector<std::uint16_t> LandRun(const BoardTopology& topology, std::uint16_t start, int length,
                                   const std::vector<std::uint16_t>& away) {
    std::vector<std::uint16_t> run{start};
    while (static_cast<int>(run.size()) < length) {
        std::optional<std::uint16_t> next;
        for (std::uint16_t land = 0; land < topology.LandCount() && !next; ++land) {
            if (!SharedLine(topology, run.back(), land) || Touches(topology, land, away)) continue;
            std::vector<std::uint16_t> before(run.begin(), run.end() - 1);
            if (!Touches(topology, land, before)) next = land;
        }
        if (!next) return {};
        run.push_back(*next);
    }
    return run;
}

// Every line drawn but those joining each run's lands and one more line at each end of a run (on
// the rim where there is one): the runs are left as chains, and every other land is closed.
LinePosition OnlyRuns(const BoardTopology& topology, const std::vector<std::vector<std::uint16_t>>& runs) {
    std::vector<std::uint16_t> keep;
    for (const auto& run : runs) {
        for (std::size_t k = 0; k + 1 < run.size(); ++k)
            keep.push_back(*SharedLine(topology, run[k], run[k + 1]));
        for (std::uint16_t end : {run.front(), run.back()}) {
            const int wanted = run.size() == 1 ? 2 : 1;
            int kept = 0;
            for (int rimFirst = 1; rimFirst >= 0 && kept < wanted; --rimFirst) {
                for (std::uint16_t line : topology.LinesOf(end)) {
                    const bool rim = topology.LandsOf(line)[1] == BoardTopology::kNoLand;
                    if (kept < wanted && rim == (rimFirst == 1) &&
                        std::find(keep.begin(), keep.end(), line) == keep.end()) {
                        keep.push_back(line);
                        ++kept;
                    }
                }
            }
            if (run.size() == 1) break;
        }
    }
    LinePosition position(topology);
    std::array<std::uint16_t, 2> closed{};
    for (std::uint16_t line = 0; line < topology.LineCount(); ++line) {
        if (std::find(keep.begin(), keep.end(), line) == keep.end()) position.Take(line, closed);
    }
    return position;
}

TEST(ChainParity, CountsLongChainsAndSaysWhoComesOutInControl) {
    const auto board = *geometry::BuildBoard("SquareBoard_25");
    const BoardTopology topology(board);
    const std::vector<std::uint16_t> three = LandRun(topology, 0, 3, {});
    ASSERT_EQ(three.size(), 3u);
    const auto farLand = [&](const std::vector<std::uint16_t>& away) {
        for (std::uint16_t land = topology.LandCount(); land-- > 0;) {
            if (!Touches(topology, land, away)) return land;
        }
        return std::uint16_t{0};
    };
    const std::vector<std::uint16_t> otherThree = LandRun(topology, farLand(three), 3, three);
    ASSERT_EQ(otherThree.size(), 3u);
    const std::vector<std::uint16_t> single{farLand(three)};
    const std::vector<std::uint16_t> two = LandRun(topology, 0, 2, {});

    struct Case {
        const char* name;
        std::vector<std::vector<std::uint16_t>> runs;
        int longChains;
        bool moverControls;  // who, with best play, draws the board's last line
        int moverValue;      // the mover's lands minus the other's with best play
    };
    const Case cases[] = {
        // The mover must open the chain and the other player takes it all.
        {"one chain of three", {three}, 1, false, -3},
        // The other player takes the first and hands back the end of it.
        {"two chains of three", {three, otherThree}, 2, false, -2},
        // The mover gives the single land away, and the other player must open the chain.
        {"a chain of three and a single land", {three, single}, 1, true, 2},
        {"a chain of two is short", {two}, 0, false, -2},
    };
    const std::vector<std::int8_t> equal(topology.LandCount(), 1);
    std::vector<std::uint16_t> scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LinePosition position = OnlyRuns(topology, c.runs);
        for (const auto& run : c.runs) {
            for (std::uint16_t land : run) ASSERT_EQ(position.MissingSides(land), 2) << "land " << land;
        }
        const int counted = LongChainCount(position, scratch);
        EXPECT_EQ(counted, c.longChains);
        if (c.longChains > 0) {
            EXPECT_EQ(MoverControls(position, counted), c.moverControls);
        }
        TranspositionTable table(topology.LineCount(), 12);
        const RobotBudget unlimited = RobotBudget::Nodes(1'000'000);
        SearchBudget budget(unlimited);
        const auto best = ExactEndgame(position, equal, table, budget).BestLine();
        ASSERT_TRUE(best && best->exact);
        EXPECT_EQ(best->value, c.moverValue);
    }
}

TEST(ChainParity, AnEmptyBoardHasNoChains) {
    for (const char* name : {"SquareBoard_9", "CubeBoard_54", "TriangleBoard_25"}) {
        SCOPED_TRACE(name);
        const auto board = *geometry::BuildBoard(name);
        const BoardTopology topology(board);
        std::vector<std::uint16_t> scratch;
        EXPECT_EQ(LongChainCount(LinePosition(topology), scratch), 0);
    }
}

}  // namespace
}  // namespace server::match
