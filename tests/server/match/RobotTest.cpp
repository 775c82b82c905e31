/*
 * Checks the robots through whole games and single turns. The games run on a node budget and fixed
 * seeds, so win shares can be compared with plain thresholds without varying by machine. The
 * budget test instead puts a robot on an artificial clock that moves only when read, which turns a
 * time limit into a countable number of reads.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/match/geometry/BoardCatalogue.h"
#include "server/match/LandValues.h"
#include "server/match/Robot.h"
#include "tests/server/match/RobotGame.h"

namespace server::match {
namespace {

using testing::PlayRobotGame;

class RobotGamesOnEveryBoard : public ::testing::TestWithParam<std::string> {};

TEST_P(RobotGamesOnEveryBoard, PlayEveryLineAndCaptureEveryLand) {
    const auto board = geometry::BuildBoard(GetParam());
    ASSERT_TRUE(board);
    const std::array<RobotLevel, 2> pairings[] = {
        {RobotLevel::Expert, RobotLevel::Intermediate},
        {RobotLevel::Beginner, RobotLevel::Expert},
        {RobotLevel::Intermediate, RobotLevel::Beginner},
    };
    // The three pairings play with seeds 1, 2 and 3, so each level appears in both seats, on
    // different land values.
    std::uint64_t seed = 1;
    for (const auto& levels : pairings) {
        const auto result = PlayRobotGame(*board, levels, seed++, {-3, 3});
        EXPECT_TRUE(result.allLinesAccepted);
        EXPECT_TRUE(result.allTurnsWellFormed);
        EXPECT_EQ(result.linesTaken, board->lines.size());
        EXPECT_EQ(static_cast<std::size_t>(result.lands[0] + result.lands[1]), board->lands.size());
    }
}

// The board name becomes the test's name, so catalogue names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, RobotGamesOnEveryBoard, ::testing::ValuesIn(geometry::BoardNames()),
                         [](const auto& test) { return test.param; });

// Share of games the first level wins outright, alternating who moves first.
double WinShare(RobotLevel strong, RobotLevel weak, int games, const char* boardName = "SquareBoard_25",
                LandValueRange values = {-1, 2}) {
    const auto board = *geometry::BuildBoard(boardName);
    int wins = 0;
    for (int game = 0; game < games; ++game) {
        // Seat 0 moves first, so the stronger level opens the even games and its score has to be
        // read from the matching seat.
        const bool strongFirst = game % 2 == 0;
        const auto result =
            PlayRobotGame(board, strongFirst ? std::array{strong, weak} : std::array{weak, strong},
                          static_cast<std::uint64_t>(1000 + game), values);
        const int own = result.scores[strongFirst ? 0 : 1];
        const int other = result.scores[strongFirst ? 1 : 0];
        // A draw counts as not won, so a share of 0.8 over 200 games takes 160 outright wins.
        if (own > other) ++wins;
    }
    return static_cast<double>(wins) / games;
}

TEST(RobotStrength, ExpertBeatsBeginnerMostOfTheTime) {
    EXPECT_GE(WinShare(RobotLevel::Expert, RobotLevel::Beginner, 200), 0.8);
}

TEST(RobotStrength, ExpertBeatsIntermediateMoreOftenThanNot) {
    EXPECT_GE(WinShare(RobotLevel::Expert, RobotLevel::Intermediate, 200), 0.6);
}

// On a big board with land values spread, who must take the pile of lands nobody wants settles
// the game: the Expert plays for leaving it to the other player (before it did, it won 45 % of
// these games against Intermediate).
TEST(RobotStrength, ExpertLeavesThePileToIntermediateOnTheBigCube) {
    // 36 of the 40 games must be won.
    EXPECT_GE(WinShare(RobotLevel::Expert, RobotLevel::Intermediate, 40, "CubeBoard_150", {-3, 3}), 0.9);
}

TEST(RobotStrength, IntermediateBeatsBeginner) {
    EXPECT_GE(WinShare(RobotLevel::Intermediate, RobotLevel::Beginner, 200), 0.6);
}

// A clock that moves on by a fixed step each time it is read.
struct SteppingClock {
    std::chrono::steady_clock::time_point now{};
    std::chrono::microseconds step{100};
    int reads = 0;
};

TEST(RobotBudget, TheExpertStopsThinkingWhenItsClockSaysTheTimeIsUp) {
    const auto board = *geometry::BuildBoard("CubeBoard_54");
    const BoardTopology topology(board);
    const auto values = DrawLandValues(topology.LandCount(), {-3, 3}, 3);
    struct Row {
        std::chrono::microseconds budget;
        int maxReads;
    };
    // At 100 us per read, 200 us are gone after 2 reads and 5 ms after 50. The limits of 4 and 60
    // leave a few reads for noticing it.
    for (const Row row : {Row{std::chrono::microseconds(200), 4}, Row{std::chrono::milliseconds(5), 60}}) {
        SCOPED_TRACE(std::to_string(row.budget.count()) + " us");
        SteppingClock clock;
        RobotBudget budget;
        budget.time = row.budget;
        // Holds the clock by reference, so the clock must outlive the robot that is given this
        // budget.
        budget.now = [&clock] {
            ++clock.reads;
            return clock.now += clock.step;
        };
        Robot expert(RobotLevel::Expert, 3, budget);
        // Twenty free lines: too many to search to the end on this clock.
        LinePosition position(topology);
        std::array<std::uint16_t, 2> closed{};
        // The board has 108 lines, and 7 shares no factor with 108, so the walk reaches each line
        // before repeating one: 0, 7, up to 105, then 4. It stops once 88 lines are drawn.
        for (std::uint16_t line = 0; position.FreeLineCount() > 20;
             line = static_cast<std::uint16_t>((line + 7) % 108)) {
            if (!position.IsTaken(line)) position.Take(line, closed);
        }
        const auto turn = expert.PlayTurn(position, values);
        // Even with hardly any time the robot must still answer with a playable turn.
        ASSERT_FALSE(turn.empty());
        for (std::uint16_t line : turn) EXPECT_FALSE(position.IsTaken(line));
        EXPECT_LE(clock.reads, row.maxReads);
    }
}

// Both games use the same seed, levels and values, so a difference could only come from something
// outside them, such as the clock.
TEST(RobotBudget, ANodeBudgetPlaysTheSameGameEveryTime) {
    const auto board = *geometry::BuildBoard("SquareBoard_25");
    const auto first = PlayRobotGame(board, {RobotLevel::Expert, RobotLevel::Intermediate}, 77, {-3, 3});
    const auto again = PlayRobotGame(board, {RobotLevel::Expert, RobotLevel::Intermediate}, 77, {-3, 3});
    EXPECT_EQ(first.scores, again.scores);
    EXPECT_EQ(first.lands, again.lands);
}

TEST(Robot, NamesItsLevels) {
    EXPECT_EQ(RobotName(RobotLevel::Beginner), "Beginner_PC");
    EXPECT_EQ(RobotName(RobotLevel::Intermediate), "Intermediate_PC");
    EXPECT_EQ(RobotName(RobotLevel::Expert), "Expert_PC");
    EXPECT_EQ(RobotLevelFromIndex(2), RobotLevel::Expert);
    // Index 2 is the last level, so 3 must give no level rather than an invalid one.
    EXPECT_FALSE(RobotLevelFromIndex(3).has_value());
}

}  // namespace
}  // namespace server::match
