#include <gtest/gtest.h>

#include "core/match/geometry/BoardCatalogue.h"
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
    std::uint64_t seed = 1;
    for (const auto& levels : pairings) {
        const auto result = PlayRobotGame(*board, levels, seed++, {-3, 3});
        EXPECT_TRUE(result.allLinesAccepted);
        EXPECT_TRUE(result.allTurnsWellFormed);
        EXPECT_EQ(result.linesTaken, board->lines.size());
        EXPECT_EQ(static_cast<std::size_t>(result.lands[0] + result.lands[1]), board->lands.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RobotGamesOnEveryBoard, ::testing::ValuesIn(geometry::BoardNames()),
                         [](const auto& test) { return test.param; });

// Share of games the first level wins outright, alternating who moves first.
double WinShare(RobotLevel strong, RobotLevel weak, int games) {
    const auto board = *geometry::BuildBoard("SquareBoard_25");
    int wins = 0;
    for (int game = 0; game < games; ++game) {
        const bool strongFirst = game % 2 == 0;
        const auto result =
            PlayRobotGame(board, strongFirst ? std::array{strong, weak} : std::array{weak, strong},
                          static_cast<std::uint64_t>(1000 + game), {-1, 2});
        const int own = result.scores[strongFirst ? 0 : 1];
        const int other = result.scores[strongFirst ? 1 : 0];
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

TEST(RobotStrength, IntermediateBeatsBeginner) {
    EXPECT_GE(WinShare(RobotLevel::Intermediate, RobotLevel::Beginner, 200), 0.6);
}

TEST(Robot, NamesItsLevels) {
    EXPECT_EQ(RobotName(RobotLevel::Beginner), "Beginner_PC");
    EXPECT_EQ(RobotName(RobotLevel::Intermediate), "Intermediate_PC");
    EXPECT_EQ(RobotName(RobotLevel::Expert), "Expert_PC");
    EXPECT_EQ(RobotLevelFromIndex(2), RobotLevel::Expert);
    EXPECT_FALSE(RobotLevelFromIndex(3).has_value());
}

}  // namespace
}  // namespace server::match
