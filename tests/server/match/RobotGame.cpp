/*
 * Plays one match between two robots by feeding each robot's turn, line by line, to the same Match
 * that real moves go through. Whoever has the turn is asked for a list of lines, and the result
 * records refusals, badly formed turns, scores and lands.
 */
#include "tests/server/match/RobotGame.h"

#include <variant>

#include "server/match/Match.h"
#include "server/match/Robot.h"

namespace server::match::testing {

RobotGameResult PlayRobotGame(const geometry::Board& board, std::array<RobotLevel, 2> levels,
                              std::uint64_t seed, LandValueRange values) {
    RobotGameResult result;
    MatchSetup setup;
    setup.seats = {10, 20};
    setup.values = values;
    setup.seed = seed;
    auto match = Match::Create(board, setup);
    // Each seat and seed gets its own random stream: seed 3 gives 7 and 8, seed 4 gives 9 and 10.
    std::array<Robot, 2> robots{Robot(levels[0], seed * 2 + 1, RobotBudget::Nodes(kTestTurnNodes)),
                                Robot(levels[1], seed * 2 + 2, RobotBudget::Nodes(kTestTurnNodes))};
    while (!match->IsOver()) {
        const std::size_t seat = match->WhoseTurn() == 10 ? 0 : 1;
        const auto turn = robots[seat].PlayTurn(match->Position(), match->LandValues());
        // An empty turn would leave the match where it is and the loop running forever.
        if (turn.empty()) {
            result.allLinesAccepted = false;
            break;
        }
        for (std::size_t k = 0; k < turn.size(); ++k) {
            const auto outcome = match->SelectLine(match->Seats()[seat], turn[k]);
            const auto* taken = std::get_if<LineTaken>(&outcome);
            if (taken == nullptr) {
                result.allLinesAccepted = false;
                return result;
            }
            ++result.linesTaken;
            const bool last = k + 1 == turn.size();
            // A line that closes nothing passes the turn, so it may only come last; a closing line
            // may come last only when it ends the match.
            if (!last && taken->selectedLands.empty()) result.allTurnsWellFormed = false;
            if (last && !taken->selectedLands.empty() && !taken->matchOver) result.allTurnsWellFormed = false;
        }
    }
    for (std::size_t seat = 0; seat < 2; ++seat) {
        result.scores[seat] = match->Score(match->Seats()[seat]);
        result.lands[seat] = match->LandsWon(match->Seats()[seat]);
    }
    return result;
}

}  // namespace server::match::testing
