/*
 * Checks the endgame search against a brute-force reference that is slow but simple enough to
 * trust as the yardstick. Seeded positions with at most 14 free lines are valued by both, and the
 * values must agree; lines are compared by their worth, since several may tie for best. Further
 * tests stop the search part-way with a node budget, and play a position to its end while one
 * small table is kept between searches. All values are seen from the player about to draw.
 */
#include <gtest/gtest.h>

#include <limits>
#include <unordered_map>

#include "core/match/geometry/BoardCatalogue.h"
#include "server/match/ExactEndgame.h"
#include "server/match/LandValues.h"
#include "server/match/Robot.h"
#include "server/match/SeededRandom.h"

namespace server::match {
namespace {

// Plain minimax over every order of the free lines, no pruning and no move ordering: each set of
// drawn lines is valued once. Values are the mover's lands minus the other's from here on.
class PlainMinimax {
public:
    // A line's place in freeLines_ becomes its bit in the 32-bit drawn set, so a root position may
    // have at most 32 free lines. values_ is only a view: the land values have to outlive this
    // object.
    PlainMinimax(const LinePosition& position, LandValuesView values) : root_(position), values_(values) {
        const auto lineCount = static_cast<std::uint16_t>(position.Topology().LineCount());
        for (std::uint16_t line = 0; line < lineCount; ++line) {
            if (!position.IsTaken(line)) freeLines_.push_back(line);
        }
    }

    int Value() { return Value(root_, 0); }
    // The value of drawing `line` now, for the player drawing it.
    int ValueOf(std::uint16_t line) { return MoveValue(root_, 0, line); }

private:
    // The set of drawn lines is enough as a key. The value covers only lands still to be closed
    // and is always the mover's, so neither the order of the lines nor who closed earlier lands
    // matters. That cuts 14 free lines from 14! orders to at most 2^14 = 16384 positions.
    int Value(const LinePosition& position, std::uint32_t drawn) {
        if (position.IsFull()) return 0;
        if (const auto known = memo_.find(drawn); known != memo_.end()) return known->second;
        // The minimum never escapes: a position that is not full has a free line, and every such
        // line is in freeLines_.
        int best = std::numeric_limits<int>::min();
        for (std::uint16_t line : freeLines_) {
            if (!position.IsTaken(line)) best = std::max(best, MoveValue(position, drawn, line));
        }
        memo_[drawn] = best;
        return best;
    }

    int MoveValue(const LinePosition& position, std::uint32_t drawn, std::uint16_t line) {
        // Works on a copy, so the caller's loop can try the next line from the same position.
        LinePosition next = position;
        std::array<std::uint16_t, 2> closed{};
        const int count = next.Take(line, closed);
        int gain = 0;
        for (int k = 0; k < count; ++k) gain += values_[closed[static_cast<std::size_t>(k)]];
        const std::uint32_t bit = std::uint32_t{1} << IndexOf(line);
        const int rest = Value(next, drawn | bit);
        // Closing a land keeps the turn, so the rest is still the same player's and is added.
        // Otherwise the other player moves and the rest counts against this one. Closing a land
        // worth 2 with 1 to come gives 3; closing nothing with 3 to come gives -3.
        return count > 0 ? gain + rest : gain - rest;
    }

    // The line must have been free at the root. For any other, find returns the end and the index
    // would belong to no line.
    std::size_t IndexOf(std::uint16_t line) const {
        return static_cast<std::size_t>(std::find(freeLines_.begin(), freeLines_.end(), line) -
                                        freeLines_.begin());
    }

    LinePosition root_;
    LandValuesView values_;
    std::vector<std::uint16_t> freeLines_;
    std::unordered_map<std::uint32_t, int> memo_;
};

// One seed drives both the land values and the position, so a failing row can be repeated from its
// trace alone.
struct Case {
    const char* board;
    LandValueRange values;
    std::size_t freeLines;
    std::uint64_t seed;
    bool fromGame = false;  // reached by two Beginner robots instead of random lines
};

// A position reached by random lines, `freeLines` left.
LinePosition RandomPosition(const BoardTopology& topology, std::size_t freeLines, std::uint64_t seed) {
    LinePosition position(topology);
    SeededRandom random(seed);
    std::array<std::uint16_t, 2> closed{};
    // Lines already taken are drawn again. Each successful Take uses up exactly one line, so the
    // loop stops at exactly freeLines, never below it.
    while (position.FreeLineCount() > freeLines) {
        const auto line = static_cast<std::uint16_t>(random.Below(topology.LineCount()));
        if (!position.IsTaken(line)) position.Take(line, closed);
    }
    return position;
}

// A position reached by two Beginner robots playing a seeded game, stopped with `freeLines` left.
LinePosition GamePosition(const BoardTopology& topology, LandValuesView values, std::size_t freeLines,
                          std::uint64_t seed) {
    LinePosition position(topology);
    std::array<Robot, 2> robots{Robot(RobotLevel::Beginner, seed), Robot(RobotLevel::Beginner, seed + 1)};
    std::array<std::uint16_t, 2> closed{};
    // PlayTurn returns a whole turn, which may hold several lines, so the seat changes once per
    // turn and not once per line.
    for (std::size_t seat = 0; position.FreeLineCount() > freeLines; seat = 1 - seat) {
        for (std::uint16_t line : robots[seat].PlayTurn(position, values)) {
            // Stops in the middle of a turn if need be; finishing it could leave fewer lines than
            // the row asks for.
            if (position.FreeLineCount() == freeLines) break;
            position.Take(line, closed);
        }
    }
    return position;
}

// The free lines stay at 14 or below because the reference visits every subset of them. Ranges of
// 1 to 1 make all lands equal, while ranges that reach below zero allow lands that cost the player
// who closes them. Rows marked true start from robot play instead of random lines.
const Case kCases[] = {
    {"SquareBoard_9", {-3, 3}, 14, 1},         {"SquareBoard_9", {-3, 3}, 12, 2},
    {"SquareBoard_9", {1, 1}, 14, 3},          {"SquareBoard_9", {-1, 2}, 10, 4},
    {"SquareBoard_25", {-3, 3}, 14, 5},        {"SquareBoard_25", {-3, 3}, 13, 6},
    {"SquareBoard_25", {1, 1}, 14, 7},         {"SquareBoard_25", {-3, 3}, 8, 8},
    {"CubeBoard_54", {-3, 3}, 14, 9},          {"CubeBoard_54", {-3, 3}, 14, 10},
    {"CubeBoard_54", {1, 1}, 14, 11},          {"CubeBoard_54", {-2, 3}, 11, 12},
    {"CubeBoard_54", {-3, 3}, 6, 13},          {"TriangleBoard_9", {-3, 3}, 14, 14},
    {"PyramideBoard_36", {-3, 3}, 14, 15},     {"SquareBoard_9", {-3, 3}, 14, 16, true},
    {"SquareBoard_9", {1, 1}, 13, 17, true},   {"SquareBoard_25", {-3, 3}, 14, 18, true},
    {"SquareBoard_25", {-1, 2}, 12, 19, true}, {"CubeBoard_54", {-3, 3}, 14, 20, true},
    {"CubeBoard_54", {-3, 3}, 10, 21, true},   {"CubeBoard_54", {1, 1}, 14, 22, true},
};

TEST(ExactEndgame, TheExpertsLineIsWorthAsMuchAsPlainMinimaxsBest) {
    for (const Case& row : kCases) {
        SCOPED_TRACE(std::string(row.board) + " " + std::to_string(row.values.min) + ".." +
                     std::to_string(row.values.max) + ", " + std::to_string(row.freeLines) + " free, seed " +
                     std::to_string(row.seed) + (row.fromGame ? ", from a game" : ""));
        const auto board = *geometry::BuildBoard(row.board);
        const BoardTopology topology(board);
        const auto values = DrawLandValues(topology.LandCount(), row.values, row.seed);
        const LinePosition position = row.fromGame ? GamePosition(topology, values, row.freeLines, row.seed)
                                                   : RandomPosition(topology, row.freeLines, row.seed);
        ASSERT_EQ(position.FreeLineCount(), row.freeLines);
        PlainMinimax reference(position, values);
        const int best = reference.Value();

        TranspositionTable table(topology.LineCount(), 16);
        const RobotBudget unlimited = RobotBudget::Nodes(50'000'000);
        SearchBudget budget(unlimited);
        const auto choice = ExactEndgame(position, values, table, budget).BestLine();
        ASSERT_TRUE(choice.has_value());
        EXPECT_TRUE(choice->exact);
        EXPECT_EQ(choice->value, best);
        // The chosen line is valued again by the reference, because a right value paired with the
        // wrong line would pass the check above.
        EXPECT_EQ(reference.ValueOf(choice->line), best);

        // The same comparison through the Robot that plays real turns. Only its first line is
        // checked, as that is the one drawn from this position.
        Robot expert(RobotLevel::Expert, row.seed, unlimited);
        const auto turn = expert.PlayTurn(position, values);
        ASSERT_FALSE(turn.empty());
        EXPECT_EQ(reference.ValueOf(turn.front()), best);
    }
}

TEST(ExactEndgame, ABudgetSpentPartWayKeepsTheBestLineValuedSoFar) {
    const auto board = *geometry::BuildBoard("SquareBoard_25");
    const BoardTopology topology(board);
    const LinePosition position = RandomPosition(topology, 14, 29);
    const auto values = DrawLandValues(topology.LandCount(), {-3, 3}, 29);
    PlainMinimax reference(position, values);
    const auto lineCount = static_cast<std::uint16_t>(topology.LineCount());
    // The lowest free line serves as the line to beat, handed to every BestLine call in this test.
    std::uint16_t first = 0;
    while (position.IsTaken(first)) ++first;
    struct Outcome {
        std::optional<ExactEndgame::Choice> choice;
        std::uint64_t nodes = 0;
    };
    // Each call gets a fresh table, so equal budgets give equal results and nothing learned in one
    // run shortens the next. The node count is read in a separate statement because it is final
    // only after BestLine returns.
    auto searchWithin = [&](std::uint64_t nodes) {
        TranspositionTable table(lineCount, 16);
        const RobotBudget limit = RobotBudget::Nodes(nodes);
        SearchBudget budget(limit);
        Outcome outcome{ExactEndgame(position, values, table, budget).BestLine(first), 0};
        outcome.nodes = budget.Nodes();
        return outcome;
    };

    // How many nodes the whole search takes, and the fewest that value one line: budgets in
    // between stop it part-way.
    const std::uint64_t whole = searchWithin(50'000'000).nodes;
    std::uint64_t oneLine = 1;
    // Halves the range down to the smallest budget that yields a choice, relying on larger budgets
    // yielding one as well. If whole is 8 and the answer 3: middle 4 succeeds, so high is 4;
    // middle 2 fails, so oneLine is 3; middle 3 succeeds and both meet at 3.
    for (std::uint64_t high = whole; oneLine < high;) {
        const std::uint64_t middle = (oneLine + high) / 2;
        if (searchWithin(middle).choice) {
            high = middle;
        } else {
            oneLine = middle + 1;
        }
    }
    // Without a gap between the two, no budget could stop the search after one line but before the
    // end.
    ASSERT_LT(oneLine, whole);
    bool sawPartial = false;
    for (const std::uint64_t nodes : {std::uint64_t{1}, oneLine, (oneLine + whole) / 2, whole - 1, whole}) {
        SCOPED_TRACE("nodes " + std::to_string(nodes));
        const Outcome outcome = searchWithin(nodes);
        const auto& choice = outcome.choice;
        // One node beyond the limit is allowed for.
        EXPECT_LE(outcome.nodes, nodes + 1);
        if (nodes == 1) {
            EXPECT_FALSE(choice.has_value());
        }
        if (nodes == whole) {
            EXPECT_TRUE(choice && choice->exact);
        }
        if (!choice) continue;
        // Whatever it settles on is never worse than the line it was asked to beat.
        EXPECT_GE(reference.ValueOf(choice->line), reference.ValueOf(first));
        // An unfinished search may miss the best line, but the value it reports must still be the
        // true value of the line it names, not an estimate.
        if (choice->exact) {
            EXPECT_EQ(choice->value, reference.Value());
        } else {
            sawPartial = true;
            EXPECT_EQ(choice->value, reference.ValueOf(choice->line));
        }
    }
    // Guards the test itself: if no budget had ended part-way, the branch for inexact choices
    // would have passed without running.
    EXPECT_TRUE(sawPartial);
}

TEST(ExactEndgame, ATableKeptFromTurnToTurnNeverChangesAValue) {
    const auto board = *geometry::BuildBoard("CubeBoard_54");
    const BoardTopology topology(board);
    const auto values = DrawLandValues(topology.LandCount(), {-3, 3}, 5);
    TranspositionTable shared(topology.LineCount(), 10);  // small, so entries are overwritten
    LinePosition position = RandomPosition(topology, 12, 5);
    const RobotBudget unlimited = RobotBudget::Nodes(50'000'000);
    // Draws the chosen line each time, so the position shrinks from 12 free lines to none while
    // shared keeps entries from earlier turns. The reference is rebuilt on each pass because its
    // bits are tied to the lines free at its root, and the budget is renewed so that every search
    // can finish.
    while (!position.IsFull()) {
        SCOPED_TRACE(std::to_string(position.FreeLineCount()) + " free");
        const int best = PlainMinimax(position, values).Value();
        SearchBudget budget(unlimited);
        const auto choice = ExactEndgame(position, values, shared, budget).BestLine();
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->value, best);
        std::array<std::uint16_t, 2> closed{};
        position.Take(choice->line, closed);
    }
}

}  // namespace
}  // namespace server::match
