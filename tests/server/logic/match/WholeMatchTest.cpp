// Whole matches over loopback: two players on every board, and a player against the robot on every
// board at every level. Every line is taken once, the captures cover the board, and the results
// reach the accounts.
#include <algorithm>
#include <set>

#include "core/match/geometry/BoardCatalogue.h"
#include "tests/server/logic/match/MatchPlayKit.h"

namespace server::match_play_test {
namespace {

// The land values a start message announces, one per land.
std::vector<int> ReadLandValues(const Received& start, std::size_t landCount) {
    // Turns the three forms of the start message into one list. With OneValue and a value of 3,
    // nine lands give nine entries of 3; ValuePerLand is copied, each byte widened to int. An
    // unknown form is reported and then read as ValuePerLand, since an ASSERT cannot be used in a
    // function that returns a value.
    const auto notice = start.As<protocol::StartNotice>();
    if (notice.form == protocol::StartForm::EveryLandOne) return std::vector<int>(landCount, 1);
    if (notice.form == protocol::StartForm::OneValue) return std::vector<int>(landCount, notice.values.at(0));
    EXPECT_EQ(notice.form, protocol::StartForm::ValuePerLand);
    const std::vector<std::int8_t>& values = notice.values;
    EXPECT_EQ(values.size(), landCount);
    return std::vector<int>(values.begin(), values.end());
}

// The lowest line not yet taken.
std::uint16_t FirstFree(const std::vector<bool>& taken) {
    return static_cast<std::uint16_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
}

// Joins the match fixture with a board name as parameter, so each board becomes a test of its own
// with a fresh fixture.
class WholeMatchOnBoard : public MatchPlayTest, public ::testing::WithParamInterface<std::string> {};

// Keeps its own record of lines, lands and scores from the messages and compares it with the
// board's geometry, the game end and the stored accounts. No clock is moved here and both players
// are still paid, unlike in a robot match played at once.
TEST_P(WholeMatchOnBoard, EveryLineTakenCapturesCoverTheBoardAndResultsAreStored) {
    const geometry::Board board = *geometry::BuildBoard(GetParam());
    auto first = RegisteredPlayer("first");
    auto second = RegisteredPlayer("second");
    ASSERT_TRUE(StartMatch(Room(GetParam(), {first.get(), second.get()}, {-2, 3})));
    first->Send(protocol::ReadyRequest{});
    second->Send(protocol::ReadyRequest{});
    // Both players must hear the same values, drawn from the range -2 to 3 asked for above. Zero
    // lies inside that range but is not a land value, so it is ruled out separately.
    const std::vector<int> values = ReadLandValues(first->Expect(Tags::Message::G_Start), board.lands.size());
    EXPECT_EQ(ReadLandValues(second->Expect(Tags::Message::G_Start), board.lands.size()), values);
    EXPECT_TRUE(std::none_of(values.begin(), values.end(), [](int v) { return v == 0 || v < -2 || v > 3; }));

    std::vector<bool> taken(board.lines.size(), false);
    std::set<std::uint16_t> capturedLands;
    std::map<std::uint16_t, int> scores;
    // The player listed first in the room has the first turn.
    std::uint16_t turn = first->Id();
    for (std::size_t move = 0; move < board.lines.size(); ++move) {
        Player* mover = turn == first->Id() ? first.get() : second.get();
        const std::uint16_t line = FirstFree(taken);
        mover->SendLine(line);
        const LineMessage seen = ReadLine(first->Expect(Tags::Message::G_lineSelected));
        const LineMessage seenByOther = ReadLine(second->Expect(Tags::Message::G_lineSelected));
        ASSERT_EQ(seen.line, line);
        ASSERT_EQ(seen.who, turn);
        // The two copies of a line must agree on the captured lands and the next turn, or the two
        // clients would drift apart.
        ASSERT_EQ(seenByOther.lands, seen.lands);
        ASSERT_EQ(seenByOther.next, seen.next);
        taken[line] = true;
        // One line can capture more than one land. The set refuses a land seen before, and the
        // score starts at 0 and can fall, since values may be negative.
        for (std::uint16_t land : seen.lands) {
            ASSERT_TRUE(capturedLands.insert(land).second) << "land " << land << " captured twice";
            scores[turn] += values[land];
        }
        // A capture keeps the turn; otherwise it passes.
        ASSERT_EQ(seen.next, seen.lands.empty() && move + 1 < board.lines.size()
                                 ? (turn == first->Id() ? second->Id() : first->Id())
                                 : turn);
        turn = seen.next;
    }
    EXPECT_EQ(capturedLands.size(), board.lands.size());

    const std::vector<GameEndEntry> end = ReadGameEnd(first->Expect(Tags::Message::G_gameEnd));
    const std::vector<GameEndEntry> endForOther = ReadGameEnd(second->Expect(Tags::Message::G_gameEnd));
    ASSERT_EQ(end.size(), 2u);
    ASSERT_EQ(endForOther.size(), 2u);
    // Entries are matched to accounts by id, because their order depends on the result. Both
    // accounts are new, so the stored totals equal what this match paid. The floors of 5
    // experience and 2 coins hold for the loser too.
    for (const GameEndEntry& entry : end) {
        const std::string name = entry.id == first->Id() ? "first" : "second";
        const AccountRecord account = Account(name);
        EXPECT_GE(entry.experience, 5) << name;
        EXPECT_GE(entry.coins, 2) << name;
        EXPECT_EQ(account.xp, entry.experience) << name;
        EXPECT_EQ(account.coins, entry.coins) << name;
        EXPECT_EQ(SeasonXp(name), entry.experience) << name;
    }
    // The winner, by score, is listed first and earns more.
    const std::uint16_t other = end[1].id;
    // Equal scores are allowed. A player who captured nothing has no entry in the map yet, and the
    // lookup adds one with 0.
    EXPECT_GE(scores[end[0].id], scores[other]);
    EXPECT_EQ(MatchCount(), 0u);
}

// The board name becomes the test's name, which must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryBoard, WholeMatchOnBoard, ::testing::ValuesIn(geometry::BoardNames()),
                         [](const auto& test) { return test.param; });

struct RobotCase {
    std::string board;
    match::RobotLevel level;
    bool robotFirst;
};

// The starter flips with each case. As there are three levels, an odd number, the next board
// begins with the other starter: player, robot, player on one board, then robot, player, robot on
// the next. Two neighbouring boards thus cover each level with both starters, without doubling the
// cases.
std::vector<RobotCase> RobotCases() {
    std::vector<RobotCase> cases;
    bool robotFirst = false;
    for (const std::string& board : geometry::BoardNames()) {
        for (auto level :
             {match::RobotLevel::Beginner, match::RobotLevel::Intermediate, match::RobotLevel::Expert}) {
            cases.push_back({board, level, robotFirst});
            robotFirst = !robotFirst;
        }
    }
    return cases;
}

class RobotMatchOnBoard : public MatchPlayTest, public ::testing::WithParamInterface<RobotCase> {};

// The player sends only on its own turns and reads one message per line whoever drew it, so the
// loop runs exactly as often as the board has lines.
TEST_P(RobotMatchOnBoard, TheRobotsLinesArriveOneMessageEachAndTheMatchEnds) {
    const RobotCase& param = GetParam();
    const geometry::Board board = *geometry::BuildBoard(param.board);
    auto player = ConnectPlayer();
    BeginRobotMatch(*player, param.board, param.level, param.robotFirst);
    // Sent only when the robot starts; its later turns need no signal.
    if (param.robotFirst) player->Send(protocol::BotTurnRequest{});

    std::vector<bool> taken(board.lines.size(), false);
    std::size_t capturedLands = 0;
    std::size_t robotLines = 0;
    std::uint16_t turn = param.robotFirst ? kRobotId : player->Id();
    for (std::size_t move = 0; move < board.lines.size(); ++move) {
        if (turn == player->Id()) player->SendLine(FirstFree(taken));
        const LineMessage seen = ReadLine(player->Expect(Tags::Message::G_lineSelected));
        ASSERT_EQ(seen.who, turn);
        ASSERT_FALSE(taken[seen.line]) << "line " << seen.line << " drawn twice";
        taken[seen.line] = true;
        // Lands are only counted here, not checked for repeats; WholeMatchOnBoard does that with a
        // set.
        capturedLands += seen.lands.size();
        robotLines += seen.who == kRobotId ? 1 : 0;
        turn = seen.next;
    }
    EXPECT_EQ(capturedLands, board.lands.size());
    EXPECT_GT(robotLines, 0u);
    const std::vector<GameEndEntry> end = ReadGameEnd(player->Expect(Tags::Message::G_gameEnd));
    ASSERT_EQ(end.size(), 2u);
    EXPECT_TRUE(end[0].id == kRobotId || end[1].id == kRobotId);
    EXPECT_EQ(MatchCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryBoardAndLevel, RobotMatchOnBoard, ::testing::ValuesIn(RobotCases()),
                         [](const auto& test) {
                             // Board and level already make the name unique; the suffix shows who
                             // started when a case fails.
                             return test.param.board + "_" + std::string(match::RobotName(test.param.level)) +
                                    (test.param.robotFirst ? "_RobotFirst" : "_PlayerFirst");
                         });

}  // namespace
}  // namespace server::match_play_test
