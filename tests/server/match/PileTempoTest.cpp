#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "core/match/geometry/BoardCatalogue.h"
#include "server/match/LandValues.h"
#include "server/match/PileTempo.h"
#include "server/match/SeededRandom.h"
#include "tests/server/match/RobotGame.h"

namespace server::match {
namespace {

// The other player takes every capture worth having, in any order (the result is the same).
void TakeWorthHaving(LinePosition& position, LandValuesView values) {
    std::array<std::uint16_t, 2> closed{};
    for (bool took = true; took;) {
        took = false;
        for (std::uint16_t line = 0; line < position.Topology().LineCount(); ++line) {
            if (!position.IsTaken(line) && ClosingValue(position, line, values) > 0 &&
                position.ClosingCount(line) > 0) {
                position.Take(line, closed);
                took = true;
            }
        }
    }
}

int QuietLineCount(const LinePosition& position) {
    int count = 0;
    for (std::uint16_t line = 0; line < position.Topology().LineCount(); ++line) {
        if (!position.IsTaken(line) && position.ClosingCount(line) == 0) ++count;
    }
    return count;
}

// The same game searched whole, without splitting it into groups: the player to move wins when
// some line that closes nothing, the other player's captures worth having after it, leaves a lost
// position; a player with no such line left must take the pile.
class WholeTempoGame {
public:
    explicit WholeTempoGame(LandValuesView values) : values_(values) {}

    bool MoverWins(const LinePosition& position) {
        std::string key(position.Topology().LineCount(), '0');
        for (std::uint16_t line = 0; line < position.Topology().LineCount(); ++line) {
            if (position.IsTaken(line)) key[line] = '1';
        }
        if (const auto known = memo_.find(key); known != memo_.end()) return known->second;
        bool wins = false;
        for (std::uint16_t line = 0; line < position.Topology().LineCount() && !wins; ++line) {
            if (!position.IsTaken(line) && position.ClosingCount(line) == 0)
                wins = !MoverWins(After(position, line));
        }
        memo_[key] = wins;
        return wins;
    }

    LinePosition After(const LinePosition& position, std::uint16_t line) const {
        LinePosition next = position;
        std::array<std::uint16_t, 2> closed{};
        next.Take(line, closed);
        TakeWorthHaving(next, values_);
        return next;
    }

private:
    LandValuesView values_;
    std::unordered_map<std::string, bool> memo_;
};

struct Case {
    const char* board;
    LandValueRange values;
    int quietLines;  // random lines are drawn until this few close nothing
    std::uint64_t seed;
};

const Case kCases[] = {
    {"SquareBoard_25", {-3, 3}, 12, 1},   {"SquareBoard_25", {-3, 3}, 14, 2},
    {"SquareBoard_25", {-1, 2}, 13, 3},   {"CubeBoard_54", {-3, 3}, 12, 4},
    {"CubeBoard_54", {-3, 3}, 14, 5},     {"CubeBoard_54", {-2, 3}, 13, 6},
    {"TriangleBoard_25", {-3, 3}, 13, 7}, {"PyramideBoard_36", {-3, 3}, 14, 8},
    {"ShedBoard_81", {-3, 3}, 14, 9},     {"CubeBoard_150", {-3, 3}, 14, 10},
    {"RhombusBoard_25", {-3, 3}, 12, 11}, {"SquareBoard_49", {-1, 2}, 14, 12},
};

// A position reached by random lines, with the captures worth having taken.
LinePosition PositionFor(const BoardTopology& topology, const Case& row, LandValuesView values) {
    LinePosition position(topology);
    SeededRandom random(row.seed);
    std::array<std::uint16_t, 2> closed{};
    while (QuietLineCount(position) > row.quietLines) {
        const auto line = static_cast<std::uint16_t>(random.Below(topology.LineCount()));
        if (!position.IsTaken(line)) position.Take(line, closed);
    }
    TakeWorthHaving(position, values);
    return position;
}

// One row's board, values and position, with a search of no practical limit over them. Built in
// place (the topology refers to the board, the position to the topology).
struct CaseSetUp {
    explicit CaseSetUp(const Case& row)
        : board(*geometry::BuildBoard(row.board)),
          topology(board),
          values(DrawLandValues(topology.LandCount(), row.values, row.seed)),
          position(PositionFor(topology, row, values)),
          reference(values),
          memo(topology.LandCount()),
          unlimited(RobotBudget::Nodes(50'000'000)),
          budget(unlimited) {}
    CaseSetUp(const CaseSetUp&) = delete;
    CaseSetUp& operator=(const CaseSetUp&) = delete;

    const geometry::Board board;
    const BoardTopology topology;
    const std::vector<std::int8_t> values;
    LinePosition position;
    WholeTempoGame reference;
    PileTempo::Memo memo;
    const RobotBudget unlimited;
    SearchBudget budget;
};

std::string Trace(const Case& row) {
    return std::string(row.board) + " " + std::to_string(row.values.min) + ".." +
           std::to_string(row.values.max) + ", seed " + std::to_string(row.seed);
}

TEST(PileTempo, TheGroupsValuesSayWhatASearchOfTheWholeGameSays) {
    for (const Case& row : kCases) {
        SCOPED_TRACE(Trace(row));
        CaseSetUp set(row);
        const auto value = PileTempo(set.position, set.values, set.memo, set.budget).Value();
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value != 0, set.reference.MoverWins(set.position));
    }
}

TEST(PileTempo, ATurnForThePileLeavesTheOtherPlayerLost) {
    int flips = 0;
    int won = 0;
    for (const Case& row : kCases) {
        SCOPED_TRACE(Trace(row));
        CaseSetUp set(row);
        LinePosition& position = set.position;
        const auto& values = set.values;
        const BoardTopology& topology = set.topology;
        WholeTempoGame& reference = set.reference;
        const auto turn = PileTempo(position, values, set.memo, set.budget).PlayTurn();
        ASSERT_TRUE(turn.has_value());
        // Its captures are captures, in an order that can be played.
        int captured = 0;
        std::array<std::uint16_t, 2> closed{};
        for (std::uint16_t line : turn->captures) {
            ASSERT_FALSE(position.IsTaken(line));
            captured += ClosingValue(position, line, values);
            ASSERT_GT(position.Take(line, closed), 0);
        }
        EXPECT_EQ(captured, turn->captured);
        LinePosition worthHaving = position;
        TakeWorthHaving(worthHaving, values);
        EXPECT_EQ(worthHaving.FreeLineCount(), position.FreeLineCount()) << "a capture worth having is left";
        const bool wins = reference.MoverWins(position);
        EXPECT_EQ(!turn->winning.empty(), wins);
        std::size_t winningLines = 0;
        for (std::uint16_t line = 0; line < topology.LineCount(); ++line) {
            if (!position.IsTaken(line) && position.ClosingCount(line) == 0 &&
                !reference.MoverWins(reference.After(position, line))) {
                ++winningLines;
            }
        }
        EXPECT_EQ(turn->winning.size(), winningLines);
        for (const PileTempo::Line& line : turn->winning) {
            EXPECT_EQ(position.ClosingCount(line.line), 0);
            EXPECT_FALSE(reference.MoverWins(reference.After(position, line.line)));
        }
        if (wins) ++won;
        if (wins && turn->captured < 0) ++flips;
    }
    // The table has positions lost as they stand that one capture turns round, and won ones.
    EXPECT_GT(won, 0);
    EXPECT_GT(flips, 0);
}

TEST(PileTempo, ABudgetSpentAnswersNothing) {
    const auto board = *geometry::BuildBoard("CubeBoard_150");
    const BoardTopology topology(board);
    const Case row{"CubeBoard_150", {-3, 3}, 40, 3};
    const auto values = DrawLandValues(topology.LandCount(), row.values, row.seed);
    const LinePosition position = PositionFor(topology, row, values);
    PileTempo::Memo memo(topology.LandCount());
    const RobotBudget tiny = RobotBudget::Nodes(2);
    SearchBudget budget(tiny);
    EXPECT_FALSE(PileTempo(position, values, memo, budget).PlayTurn().has_value());
    // What was valued before the budget ran out is kept: with it the answer comes for free.
    const RobotBudget unlimited = RobotBudget::Nodes(50'000'000);
    SearchBudget whole(unlimited);
    ASSERT_TRUE(PileTempo(position, values, memo, whole).Value().has_value());
    SearchBudget none(tiny);
    EXPECT_TRUE(PileTempo(position, values, memo, none).Value().has_value());
}

}  // namespace
}  // namespace server::match
