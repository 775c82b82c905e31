#include <gtest/gtest.h>

#include <string>

#include "core/match/geometry/BoardCatalogue.h"
#include "server/match/LandValues.h"
#include "server/match/PositionAnalysis.h"
#include "server/match/SeededRandom.h"

namespace server::match {
namespace {

// Random lines until `taken` are drawn, so that several runs of lands lie closable at once.
LinePosition RandomPosition(const BoardTopology& topology, std::size_t taken, std::uint64_t seed) {
    LinePosition position(topology);
    SeededRandom random(seed);
    std::array<std::uint16_t, 2> closed{};
    while (topology.LineCount() - position.FreeLineCount() < taken) {
        const auto line = static_cast<std::uint16_t>(random.Below(topology.LineCount()));
        if (!position.IsTaken(line)) position.Take(line, closed);
    }
    return position;
}

int BestPrefix(const std::vector<EatStep>& steps) {
    int prefix = 0;
    int best = 0;
    for (const EatStep& step : steps) best = std::max(best, prefix += step.value);
    return best;
}

TEST(EatRunsBestFirst, ClosesWhatEatAllClosesWithTheValuableRunsFirst) {
    for (const char* name : {"SquareBoard_25", "CubeBoard_54", "TriangleBoard_25", "ShedBoard_81"}) {
        const auto board = *geometry::BuildBoard(name);
        const BoardTopology topology(board);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            const auto values = DrawLandValues(topology.LandCount(), {-3, 3}, seed);
            const LinePosition start = RandomPosition(topology, topology.LineCount() * 2 / 3, seed);

            LinePosition all = start;
            std::vector<EatStep> eatAll;
            EatAll(all, values, eatAll);
            LinePosition runs = start;
            std::vector<EatStep> byRuns;
            EatRunsBestFirst(runs, values, byRuns);

            // The same lines end up drawn, and each step closes what it says when replayed in order.
            for (std::uint16_t line = 0; line < topology.LineCount(); ++line) {
                ASSERT_EQ(runs.IsTaken(line), all.IsTaken(line)) << "line " << line;
            }
            LinePosition replay = start;
            for (const EatStep& step : byRuns) {
                std::array<std::uint16_t, 2> closed{};
                ASSERT_EQ(replay.Take(step.line, closed), step.lands);
                int value = 0;
                for (int k = 0; k < step.lands; ++k) value += values[closed[static_cast<std::size_t>(k)]];
                EXPECT_EQ(value, step.value);
            }
            // Whatever order EatAll happens to close lands in, runs taken best first never make the
            // most valuable opening stretch worth less.
            EXPECT_GE(BestPrefix(byRuns), BestPrefix(eatAll));
        }
    }
}

TEST(GiveawayOf, ByTheLineLeavesOutLandsThatWereClosableBefore) {
    for (const char* name : {"SquareBoard_25", "CubeBoard_54", "TriangleBoard_25"}) {
        const auto board = *geometry::BuildBoard(name);
        const BoardTopology topology(board);
        // Early (nothing closable yet, quiet lines left), midway and late.
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            const auto values = DrawLandValues(topology.LandCount(), {-3, 3}, seed);
            const LinePosition position =
                RandomPosition(topology, topology.LineCount() * (1 + seed % 3) / 5, seed);
            LinePosition before = position;
            std::vector<EatStep> closableBefore;
            EatAll(before, values, closableBefore);
            LinePosition scratch = position;
            std::vector<EatStep> steps;
            for (std::uint16_t line = 0; line < topology.LineCount(); ++line) {
                if (position.IsTaken(line) || position.ClosingCount(line) > 0) continue;
                const Giveaway everything = GiveawayOf(position, line, values, scratch, steps);
                const Giveaway byLine = GiveawayOf(position, line, values, scratch, steps, Handed::ByTheLine);
                if (closableBefore.empty()) {
                    // Nothing was closable: both count the same lands.
                    EXPECT_EQ(byLine.lands, everything.lands);
                    EXPECT_EQ(byLine.value, everything.value);
                } else {
                    EXPECT_LE(byLine.lands, everything.lands);
                }
                // A line that leaves no land one line short hands nothing over by itself.
                if (position.IsSafe(line)) {
                    EXPECT_EQ(byLine.lands, 0);
                }
            }
        }
    }
}

}  // namespace
}  // namespace server::match
