#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "server/match/LinePosition.h"
#include "server/match/PileTempo.h"
#include "server/match/PositionAnalysis.h"
#include "server/match/RobotLevel.h"
#include "server/match/SearchBudget.h"
#include "server/match/SeededRandom.h"
#include "server/match/TranspositionTable.h"

namespace server::match {

// The robot player. Every level plays legal lines only, within its budget for a turn.
//  - Beginner: closes a land whenever it can, otherwise draws any free line.
//  - Intermediate: closes lands worth having, never draws the line that leaves a land one line
//    short while another line is left, and plays the last few lines perfectly.
//  - Expert: weighs land values (a run of negative lands can be worth leaving, and closable lands
//    nobody takes fall to whoever runs out of chains to open); searches the last quiet lines for
//    who must open the first chain; then counts chains, handing back the last lands of a chain to
//    keep its opponent opening the next one when that pays; early in a game of equal lands it
//    draws the safe lines that leave it in control of the long chains; with land values spread,
//    from a hundred free lines on, it plays for leaving the pile of lands nobody wants to the
//    other player (PileTempo); and from a few dozen free lines searches the rest of the game
//    exactly, as far as the budget goes (a share of it while many lines are left), keeping what it
//    learnt from turn to turn of the match.
class Robot {
public:
    Robot(RobotLevel level, std::uint64_t seed, RobotBudget budget = {});

    RobotLevel Level() const { return level_; }
    const RobotBudget& Budget() const { return budget_; }
    void SetBudget(RobotBudget budget) { budget_ = std::move(budget); }

    // The lines of one turn, in order: each line but the last closes lands; the last closes none,
    // or is the board's last free line.
    std::vector<std::uint16_t> PlayTurn(const LinePosition& position, LandValuesView values);

private:
    void PlayBeginner(LinePosition& position, LandValuesView values, std::vector<std::uint16_t>& turn);
    void PlayIntermediate(LinePosition& position, LandValuesView values, std::vector<std::uint16_t>& turn);
    void PlayExpert(LinePosition& position, LandValuesView values, std::vector<std::uint16_t>& turn);
    // The turn's share for the pile, its clock started the first time the turn asks about the pile.
    // Lives where it is made (the search budget refers to the share).
    struct PileBudget {
        explicit PileBudget(const RobotBudget& turnShare) : share(turnShare) {}
        PileBudget(const PileBudget&) = delete;
        PileBudget& operator=(const PileBudget&) = delete;
        SearchBudget& Started() {
            if (!started) started.emplace(share);
            return *started;
        }
        const RobotBudget share;
        std::optional<SearchBudget> started;
    };
    // The Expert's rules of thumb, for positions too big to search to the end.
    void PlayExpertByRules(LinePosition& position, LandValuesView values, std::vector<std::uint16_t>& turn,
                           PileBudget& pileBudget);
    TranspositionTable& TableFor(const BoardTopology& topology);
    // Expert, facing closable lands: which of them to close, and what to do then.
    struct EatPlan {
        enum class Then : std::uint8_t { KeepPlaying, PlayQuietLine, HandBack, Open };
        std::vector<std::uint16_t> lines;
        Then then = Then::KeepPlaying;
        std::uint16_t lastLine = 0;  // the hand-back, or the line that opens a chain
    };
    EatPlan PlanEating(const LinePosition& position, LandValuesView values);
    // A safe line (of lines_) after which the long chains as they stand leave this player in
    // control of them, while lands are of equal worth and the game is far from its end; otherwise,
    // or when no safe line does, any safe line.
    std::uint16_t ControllingSafeLine(const LinePosition& position, LandValuesView values);
    // With land values spread and a hundred free lines or fewer left: the captures worth having,
    // then a line after which the other player must take the pile of lands nobody wants (the one
    // giving least away). False, with nothing drawn, when no line does or the question is too big.
    bool PlayForThePile(LinePosition& position, LandValuesView values, std::vector<std::uint16_t>& turn,
                        PileBudget& pileBudget);
    // The line that opens a chain or loop when every line hands lands over.
    std::uint16_t OpeningLine(const LinePosition& position, LandValuesView values);

    // Takes the line and records it; true if it closed lands.
    bool Draw(LinePosition& position, std::uint16_t line, std::vector<std::uint16_t>& turn);
    std::uint16_t AnyOf(const std::vector<std::uint16_t>& lines);
    // The line that hands the fewest lands (or least value) to the other player.
    std::uint16_t LeastGiving(const LinePosition& position, LandValuesView values, bool byValue);
    std::uint16_t AnyFreeLine(const LinePosition& position);

    RobotLevel level_;
    SeededRandom random_;
    RobotBudget budget_;
    std::unique_ptr<TranspositionTable> table_;
    const BoardTopology* tableTopology_ = nullptr;
    std::vector<std::uint16_t> lines_;
    std::vector<EatStep> steps_;
    std::vector<std::uint16_t> controlling_;
    std::vector<std::uint16_t> chainScratch_;
    std::vector<EatStep> giveawaySteps_;
    std::unique_ptr<PileTempo::Memo> pileMemo_;
    const BoardTopology* pileTopology_ = nullptr;
    std::vector<std::int8_t> pileValues_;
    std::size_t pileFreeLines_ = 0;
};

}  // namespace server::match
