// A robot match pays only when it lasted as long as the player's client takes to show it: the
// countdown, then 1.5 s for each robot line replayed before the player's next turn. A script that
// answers at once plays for nothing.
#include <algorithm>
#include <vector>

#include "server/logic/match/MatchTimings.h"
#include "tests/server/logic/match/MatchPlayKit.h"

namespace server::match_play_test {
namespace {

constexpr std::size_t kSquareLines = 24;

class RobotRewardTest : public MatchPlayTest {
protected:
    // Plays the player's lines (the first free one each time) until the match ends. When `paced`,
    // the clock first moves on by what the client shows before the player can answer.
    GameEndEntry PlayAgainstTheRobot(Player& player, bool paced) {
        const MatchTimings timings;
        std::vector<bool> taken(kSquareLines, false);
        std::uint16_t turn = player.Id();
        int robotLinesToShow = 0;
        if (paced) Advance(timings.countdown);
        for (std::size_t move = 0; move < kSquareLines && !HasFailure(); ++move) {
            if (turn == player.Id()) {
                if (paced) Advance(timings.robotReplayStep * robotLinesToShow);
                robotLinesToShow = 0;
                const auto free = std::find(taken.begin(), taken.end(), false) - taken.begin();
                player.SendLine(static_cast<std::uint16_t>(free));
            }
            const LineMessage line = ReadLine(player.Expect(Tags::Message::G_lineSelected));
            taken.at(line.line) = true;
            if (line.who == kRobotId) ++robotLinesToShow;
            turn = line.next;
        }
        const std::vector<GameEndEntry> end = ReadGameEnd(player.Expect(Tags::Message::G_gameEnd));
        const auto mine =
            std::find_if(end.begin(), end.end(), [&](const GameEndEntry& e) { return e.id == player.Id(); });
        EXPECT_NE(mine, end.end());
        return mine == end.end() ? GameEndEntry{} : *mine;
    }
};

TEST_F(RobotRewardTest, AMatchPlayedFasterThanItCanBeShownEarnsNothing) {
    auto player = RegisteredPlayer("scripted");
    const AccountRecord before = Account("scripted");
    BeginRobotMatch(*player, "SquareBoard_9", match::RobotLevel::Beginner, false);
    const GameEndEntry end = PlayAgainstTheRobot(*player, false);
    EXPECT_EQ(end.experience, 0);
    EXPECT_EQ(end.coins, 0);
    const AccountRecord after = Account("scripted");
    EXPECT_EQ(after.xp, before.xp);
    EXPECT_EQ(after.coins, before.coins);
}

TEST_F(RobotRewardTest, AMatchPlayedAtTheClientsPaceIsPaid) {
    auto player = RegisteredPlayer("patient");
    const AccountRecord before = Account("patient");
    BeginRobotMatch(*player, "SquareBoard_9", match::RobotLevel::Beginner, false);
    const GameEndEntry end = PlayAgainstTheRobot(*player, true);
    EXPECT_GT(end.experience, 0);
    const AccountRecord after = Account("patient");
    EXPECT_EQ(after.xp, before.xp + end.experience);
    EXPECT_EQ(after.coins, before.coins + end.coins);
}

}  // namespace
}  // namespace server::match_play_test
