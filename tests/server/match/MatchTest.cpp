/*
 * Plays matches on a 3 by 3 board with 24 lines and 9 lands, and checks what Match answers to
 * lines, leavings and clock times, plus the land values and rewards around it. The helpers build a
 * setup with a fixed seed, create the match and unwrap an accepted line. A match carries state
 * from step to step, so the order of calls inside a test matters: a line drawn out of turn is
 * refused, and the expected ids and lands follow from the lines before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/match/geometry/BoardCatalogue.h"
#include "server/match/Match.h"

namespace server::match {
namespace {

constexpr std::uint16_t kAnn = 7;
constexpr std::uint16_t kBob = 8;
constexpr std::uint16_t kCyd = 9;

// Built on first use and shared from then on. Being static, the board outlives the matches the
// tests create from it.
const geometry::Board& Square9() {
    static const geometry::Board board = *geometry::BuildBoard("SquareBoard_9");
    return board;
}

// The constant seed gives a test the same land values on each run. The turn time keeps its
// default; the clock test sets its own.
MatchSetup SetupFor(std::vector<std::uint16_t> seats, LandValueRange values = {-1, 2}) {
    MatchSetup setup;
    setup.seats = std::move(seats);
    setup.values = values;
    setup.seed = 42;
    return setup;
}

// Dereferences what Create returns without checking it, so pass only seats and values that Create
// accepts: at least two distinct players and a valid range.
Match NewMatch(std::vector<std::uint16_t> seats = {kAnn, kBob}, LandValueRange values = {-1, 2}) {
    return *Match::Create(Square9(), SetupFor(std::move(seats), values));
}

// The score equals the number of lands, as if each were worth 1. The player id stays at its
// default, so use this only where the id doesn't matter.
Standing Place(int landsWon, std::uint8_t rank, bool stayed = true) {
    Standing standing;
    standing.landsWon = landsWon;
    standing.score = landsWon;
    standing.rank = rank;
    standing.stayed = stayed;
    return standing;
}

LineTaken Accepted(const LineOutcome& outcome) {
    const auto* taken = std::get_if<LineTaken>(&outcome);
    // The streamed message is evaluated only when the expectation fails, which is why
    // std::get<Refusal> can't throw on an accepted line. After a failure the test goes on with an
    // empty LineTaken.
    EXPECT_NE(taken, nullptr) << "refused: " << static_cast<int>(std::get<Refusal>(outcome));
    return taken ? *taken : LineTaken{};
}

TEST(Match, RefusesToStartWithoutTwoDistinctPlayersOrWithABadRange) {
    const auto& board = Square9();
    EXPECT_FALSE(Match::Create(board, SetupFor({kAnn})));
    EXPECT_FALSE(Match::Create(board, SetupFor({kAnn, kAnn})));
    EXPECT_TRUE(Match::Create(board, SetupFor({kAnn, kBob, kCyd})));
    // In row order: reversed ends, a minimum below -3, a maximum above 3, zero as the minimum, no
    // positive value, and nothing but zero.
    const LandValueRange bad[] = {{2, 1}, {-4, 2}, {-1, 4}, {0, 2}, {-3, -1}, {0, 0}};
    for (const auto range : bad) {
        EXPECT_FALSE(Match::Create(board, SetupFor({kAnn, kBob}, range)))
            << int{range.min} << ".." << int{range.max};
    }
}

TEST(LandValues, AreNeverZeroAndStayInRange) {
    const LandValueRange ranges[] = {{-3, 3}, {-1, 1}, {-1, 2}, {1, 3}, {-2, 1}};
    for (const auto range : ranges) {
        std::set<int> seen;
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            // 150 lands times 20 seeds make 3000 draws per range, plenty for each of at most six
            // values to turn up.
            for (const auto value : DrawLandValues(150, range, seed)) {
                EXPECT_NE(value, 0);
                EXPECT_GE(value, range.min);
                EXPECT_LE(value, range.max);
                seen.insert(value);
            }
        }
        // Zero lies inside the range only when the minimum is negative, as each maximum here is
        // positive. So -3..3 expects 7 - 1 = 6 values, and 1..3 expects 3.
        const auto nonZero = static_cast<std::size_t>(range.max - range.min + 1 - (range.min < 0 ? 1 : 0));
        EXPECT_EQ(seen.size(), nonZero) << "every value of the range turns up";
    }
    EXPECT_EQ(DrawLandValues(25, {-3, 3}, 5), DrawLandValues(25, {-3, 3}, 5)) << "the seed decides";
    EXPECT_NE(DrawLandValues(25, {-3, 3}, 5), DrawLandValues(25, {-3, 3}, 6));
}

TEST(LandValues, StartFormFollowsTheValues) {
    // When each land is worth 1 the form alone says so and the list stays empty; another shared
    // value is sent once, and differing values are sent land by land.
    const auto ones = NewMatch({kAnn, kBob}, {1, 1});
    EXPECT_EQ(ones.Start().form, StartForm::EveryLandOne);
    EXPECT_TRUE(ones.Start().values.empty());

    const auto threes = NewMatch({kAnn, kBob}, {3, 3});
    EXPECT_EQ(threes.Start().form, StartForm::OneValue);
    EXPECT_EQ(threes.Start().values, std::vector<std::int8_t>{3});
    EXPECT_EQ(threes.LandValues(), std::vector<std::int8_t>(9, 3));

    // Relies on the fixed seed drawing at least two different values for the nine lands; equal
    // draws would give another form.
    const auto mixed = NewMatch({kAnn, kBob}, {-3, 3});
    EXPECT_EQ(mixed.Start().form, StartForm::ValuePerLand);
    EXPECT_EQ(mixed.Start().values, mixed.LandValues());
    EXPECT_EQ(mixed.LandValues().size(), 9u);

    // A shared negative value also counts as one value, while a single land that differs, the 2
    // here, is enough to need the full list.
    EXPECT_EQ(StartValuesFor(std::vector<std::int8_t>(4, -2)).form, StartForm::OneValue);
    EXPECT_EQ(StartValuesFor({1, 1, 2}).form, StartForm::ValuePerLand);
}

TEST(Match, RefusesLinesOutOfTurnTakenOrUnknown) {
    auto match = NewMatch();
    EXPECT_EQ(match.WhoseTurn(), kAnn);
    EXPECT_EQ(std::get<Refusal>(match.SelectLine(kBob, 0)), Refusal::NotYourTurn);
    EXPECT_EQ(std::get<Refusal>(match.SelectLine(kCyd, 0)), Refusal::UnknownPlayer);
    // The lines are numbered 0 to 23, so 24 is the first number past the end.
    EXPECT_EQ(std::get<Refusal>(match.SelectLine(kAnn, 24)), Refusal::UnknownLine);
    EXPECT_EQ(std::get<Refusal>(match.SelectLine(kAnn, 0xFFFF)), Refusal::UnknownLine);
    const auto first = Accepted(match.SelectLine(kAnn, 0));
    EXPECT_EQ(first.whoSelectId, kAnn);
    EXPECT_EQ(first.nextTurnId, kBob);
    EXPECT_EQ(first.selectedLine, 0);
    EXPECT_TRUE(first.selectedLands.empty());
    // It is Bob's turn now, so the turn check lets him through and the taken line itself is the
    // reason for the refusal.
    EXPECT_EQ(std::get<Refusal>(match.SelectLine(kBob, 0)), Refusal::LineTaken);
    EXPECT_EQ(match.WhoseTurn(), kBob) << "a refusal changes nothing";
}

TEST(Match, ACaptureScoresAndKeepsTheTurn) {
    auto match = NewMatch();
    // Land 0 of the 3 by 3 square is bounded by lines 0, 3, 4 and 7.
    Accepted(match.SelectLine(kAnn, 0));
    Accepted(match.SelectLine(kBob, 3));
    Accepted(match.SelectLine(kAnn, 4));
    // Bob draws the fourth side, so the land is his although Ann drew two of the others. Its value
    // may be negative, and his score then drops while the land still counts as won.
    const auto capture = Accepted(match.SelectLine(kBob, 7));
    EXPECT_EQ(capture.selectedLands, std::vector<std::uint16_t>{0});
    EXPECT_EQ(capture.nextTurnId, kBob);
    EXPECT_EQ(match.Score(kBob), match.LandValues()[0]);
    EXPECT_EQ(match.LandsWon(kBob), 1);
    EXPECT_EQ(match.OwnerOf(0), kBob);
    EXPECT_FALSE(match.OwnerOf(1).has_value());

    // Line 5 closes lands 1 and 2 together once their other sides are drawn.
    for (std::uint16_t line : {1, 2, 6, 8, 9}) {
        const std::uint16_t who = match.WhoseTurn();
        EXPECT_TRUE(Accepted(match.SelectLine(who, line)).selectedLands.empty());
    }
    const std::uint16_t who = match.WhoseTurn();
    const auto both = Accepted(match.SelectLine(who, 5));
    EXPECT_EQ(both.selectedLands, (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(both.nextTurnId, who);
    EXPECT_EQ(match.LandsWon(who), who == kBob ? 3 : 2);
}

TEST(Match, EndsWhenEveryLineIsTakenAndRanksByScore) {
    auto match = NewMatch({kAnn, kBob}, {1, 1});
    LineTaken last;
    // Asking for the turn before each line keeps the loop right whether or not the line before it
    // closed a land.
    for (std::uint16_t line = 0; line < 24; ++line)
        last = Accepted(match.SelectLine(match.WhoseTurn(), line));
    EXPECT_TRUE(last.matchOver);
    EXPECT_TRUE(match.IsOver());
    EXPECT_EQ(std::get<Refusal>(match.SelectLine(match.WhoseTurn(), 0)), Refusal::MatchOver);
    EXPECT_EQ(match.LandsWon(kAnn) + match.LandsWon(kBob), 9);
    const auto ranking = match.Ranking();
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_GE(ranking[0].score, ranking[1].score);
    EXPECT_EQ(ranking[0].rank, 1);
    // Equal scores would share rank 1. Here nine lands worth 1 each add up to 9, an odd sum, so
    // one player must be ahead.
    EXPECT_EQ(ranking[1].rank, ranking[0].score == ranking[1].score ? 1 : 2);
}

TEST(Match, RemovingAPlayerHandsTheTurnOnAndTwoLeavingsEndIt) {
    auto match = NewMatch({kAnn, kBob, kCyd});
    Accepted(match.SelectLine(kAnn, 0));
    EXPECT_EQ(match.WhoseTurn(), kBob);

    const auto other = match.RemovePlayer(kCyd);
    EXPECT_TRUE(other.wasSeated);
    EXPECT_EQ(other.nextTurnId, kBob) << "not Cyd's turn, so it stays";
    EXPECT_FALSE(other.matchOver);
    EXPECT_EQ(std::get<Refusal>(match.SelectLine(kCyd, 1)), Refusal::UnknownPlayer);

    Accepted(match.SelectLine(kBob, 1));
    EXPECT_EQ(match.WhoseTurn(), kAnn) << "the turn skips the empty seat";

    // Ann leaves during her own turn, so the turn has to move on to Bob, the only player still
    // seated.
    const auto current = match.RemovePlayer(kAnn);
    EXPECT_EQ(current.nextTurnId, kBob);
    EXPECT_TRUE(current.matchOver) << "one player left";
    EXPECT_FALSE(match.RemovePlayer(kAnn).wasSeated);

    const auto ranking = match.Ranking();
    // Players who left keep their row in the ranking, below the one who stayed.
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(ranking[0].playerId, kBob);
    EXPECT_TRUE(ranking[0].stayed);
    EXPECT_EQ(ranking[1].playerId, kAnn) << "the last to leave ranks first among those who left";
    EXPECT_EQ(ranking[2].playerId, kCyd);
    EXPECT_EQ(ranking[2].rank, 3);
}

TEST(Match, TimeEndIsClaimedFromOneSecondBeforeTheTurnRunsOut) {
    MatchSetup setup = SetupFor({kAnn, kBob});
    setup.turnTime = Millis{30'000};
    auto match = *Match::Create(Square9(), setup);
    EXPECT_EQ(std::get<Refusal>(match.ClaimTimeEnd(kBob, Millis{60'000})), Refusal::TooEarly)
        << "the clock has not started";
    // Started at 4'000 with 30'000 to run, the turn ends at 34'000 and can be claimed from 33'000;
    // 32'999 is one millisecond short.
    match.StartTurnClock(Millis{4'000});
    EXPECT_EQ(std::get<Refusal>(match.ClaimTimeEnd(kBob, Millis{32'999})), Refusal::TooEarly);
    // The time would allow a claim here, so the refusal comes from Cyd having no seat.
    EXPECT_EQ(std::get<Refusal>(match.ClaimTimeEnd(kCyd, Millis{40'000})), Refusal::UnknownPlayer);
    EXPECT_EQ(std::get<TurnPassed>(match.ClaimTimeEnd(kBob, Millis{33'000})).nextTurnId, kBob);
    EXPECT_EQ(std::get<Refusal>(match.ClaimTimeEnd(kBob, Millis{34'000})), Refusal::TooEarly)
        << "the next turn's clock starts when its player sees it";

    // This turn runs out at 65'000. Without a claim it passes three seconds later, at 68'000, and
    // the call returns the id of the player who moves next.
    match.StartTurnClock(Millis{35'000});
    EXPECT_FALSE(match.PassTurnIfOverdue(Millis{67'999}).has_value());
    EXPECT_EQ(match.PassTurnIfOverdue(Millis{68'000}), kAnn) << "nobody claimed: three seconds late";

    match.StartTurnClock(Millis{70'000});
    Accepted(match.SelectLine(kAnn, 0));
    EXPECT_EQ(std::get<Refusal>(match.ClaimTimeEnd(kAnn, Millis{200'000})), Refusal::TooEarly)
        << "a line stops the clock";
}

TEST(MatchReward, PaysWinnersMoreAndLeaversNothing) {
    const Reward win = MatchReward(Place(14, 1), 2);
    const Reward loss = MatchReward(Place(11, 2), 2);
    const Reward left = MatchReward(Place(12, 3, false), 3);
    EXPECT_GT(win.experience, loss.experience);
    EXPECT_GT(win.coins, loss.coins);
    EXPECT_GT(loss.experience, 0) << "a loss still earns a little";
    EXPECT_GT(loss.coins, 0);
    EXPECT_EQ(left.experience, 0);
    EXPECT_EQ(left.coins, 0);
    // At least as much rather than more, because both rewards may already sit at the cap.
    const Reward huge = MatchReward(Place(150, 1), 2);
    EXPECT_GE(huge.experience, win.experience) << "capped, never wrapped";
    // Second of two is last place, while second of three still beats someone, so the same standing
    // must earn more.
    EXPECT_LT(MatchReward(Place(5, 2), 2).experience, MatchReward(Place(5, 2), 3).experience)
        << "second of three places";
}

TEST(Match, RewardsFollowTheRanking) {
    auto match = NewMatch({kAnn, kBob}, {1, 1});
    for (std::uint16_t line = 0; line < 24; ++line) Accepted(match.SelectLine(match.WhoseTurn(), line));
    const auto rewards = match.Rewards();
    const auto ranking = match.Ranking();
    ASSERT_EQ(rewards.size(), 2u);
    // Rewards come as pairs of player id and reward in ranking order, worked out for the number of
    // players, here 2.
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(rewards[k].first, ranking[k].playerId);
        EXPECT_EQ(rewards[k].second.experience, MatchReward(ranking[k], 2).experience);
    }
}

}  // namespace
}  // namespace server::match
