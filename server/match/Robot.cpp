#include "server/match/Robot.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "server/match/ChainParity.h"
#include "server/match/ExactEndgame.h"
#include "server/match/LoonyEndgame.h"
#include "server/match/PileTempo.h"
#include "server/match/SafeLineSearch.h"

namespace server::match {
namespace {

// Hand-backs are looked for once this few lands are left of a run (two of a chain, four of a loop,
// with room for a run ending in lands worth giving away).
constexpr int kLargestHandBack = 4;
// The Expert searches to the end of the game from this many free lines, as far as its budget goes.
constexpr std::size_t kSearchedFreeLines = 56;
// With more free lines than this a search rarely ends, so it gets only a share of the turn's
// budget: most turns stay quick and the whole budget goes to the few that settle the game.
constexpr std::size_t kWholeBudgetFreeLines = 30;
constexpr int kWideSearchShare = 16;
// On a board of no more lines than kSearchedFreeLines, a quarter.
constexpr int kSmallBoardSearchShare = 4;
// With land values spread, the Expert plays for leaving the pile of lands nobody wants to the other
// player from this many free lines on, on a sixteenth of the turn's budget, until the search sees
// the few last lines through (it does anyway, and where it ties the rules mind the points).
constexpr std::size_t kPileFreeLines = 100;
constexpr std::size_t kPileSearchedFreeLines = 16;
constexpr int kPileShare = 16;
constexpr std::size_t kPileMemoEntries = std::size_t{1} << 17;
// Intermediate sees this few last lines through.
constexpr std::size_t kIntermediateSearchedFreeLines = 8;
// The transposition table: 2^16 entries of 16 bytes.
constexpr unsigned kTableSlotsLog2 = 18;

}  // namespace

Robot::Robot(RobotLevel level, std::uint64_t seed, RobotBudget budget)
    : level_(level), random_(seed), budget_(std::move(budget)) {}

std::vector<std::uint16_t> Robot::PlayTurn(const LinePosition& position, LandValuesView values) {
    LinePosition own = position;
    std::vector<std::uint16_t> turn;
    switch (level_) {
        case RobotLevel::Beginner:
            PlayBeginner(own, values, turn);
            break;
        case RobotLevel::Intermediate:
            PlayIntermediate(own, values, turn);
            break;
        case RobotLevel::Expert:
            PlayExpert(own, values, turn);
            break;
    }
    return turn;
}

bool Robot::Draw(LinePosition& position, std::uint16_t line, std::vector<std::uint16_t>& turn) {
    std::array<std::uint16_t, 2> closed{};
    turn.push_back(line);
    return position.Take(line, closed) > 0;
}

std::uint16_t Robot::AnyOf(const std::vector<std::uint16_t>& lines) {
    return lines[random_.Below(lines.size())];
}

std::uint16_t Robot::AnyFreeLine(const LinePosition& position) {
    std::uint64_t pick = random_.Below(position.FreeLineCount());
    const auto lineCount = static_cast<std::uint16_t>(position.Topology().LineCount());
    for (std::uint16_t line = 0; line < lineCount; ++line) {
        if (!position.IsTaken(line) && pick-- == 0) return line;
    }
    return 0;
}

std::uint16_t Robot::LeastGiving(const LinePosition& position, LandValuesView values, bool byValue) {
    LinePosition scratch = position;
    int bestCost = std::numeric_limits<int>::max();
    std::uint64_t ties = 0;
    std::optional<std::uint16_t> best;
    const auto lineCount = static_cast<std::uint16_t>(position.Topology().LineCount());
    for (std::uint16_t line = 0; line < lineCount; ++line) {
        if (position.IsTaken(line) || position.ClosingCount(line) > 0) continue;
        const Giveaway giveaway = GiveawayOf(position, line, values, scratch, giveawaySteps_);
        const int cost = byValue ? giveaway.value : giveaway.lands;
        if (cost < bestCost) {
            bestCost = cost;
            best = line;
            ties = 1;
        } else if (cost == bestCost && random_.Below(++ties) == 0) {
            best = line;
        }
    }
    if (best) return *best;
    // Every free line closes lands: take the best of them.
    ClosingLines(position, lines_);
    return *std::max_element(lines_.begin(), lines_.end(), [&](std::uint16_t a, std::uint16_t b) {
        return ClosingValue(position, a, values) < ClosingValue(position, b, values);
    });
}

void Robot::PlayBeginner(LinePosition& position, LandValuesView, std::vector<std::uint16_t>& turn) {
    while (!position.IsFull()) {
        ClosingLines(position, lines_);
        const std::uint16_t line = lines_.empty() ? AnyFreeLine(position) : AnyOf(lines_);
        if (!Draw(position, line, turn)) return;
    }
}

void Robot::PlayIntermediate(LinePosition& position, LandValuesView values,
                             std::vector<std::uint16_t>& turn) {
    SearchBudget budget(budget_);
    while (!position.IsFull()) {
        if (position.FreeLineCount() <= kIntermediateSearchedFreeLines && !budget.Spent()) {
            ExactEndgame search(position, values, TableFor(position.Topology()), budget);
            if (const auto choice = search.BestLine(); choice && choice->exact) {
                if (!Draw(position, choice->line, turn)) return;
                continue;
            }
        }
        ClosingLines(position, lines_);
        std::optional<std::uint16_t> best;
        int bestValue = 0;
        for (std::uint16_t line : lines_) {
            const int value = ClosingValue(position, line, values);
            if (value > bestValue) {
                bestValue = value;
                best = line;
            }
        }
        if (best) {
            Draw(position, *best, turn);
            continue;
        }
        SafeLines(position, lines_);
        const std::uint16_t line = lines_.empty() ? LeastGiving(position, values, false) : AnyOf(lines_);
        if (!Draw(position, line, turn)) return;
    }
}

void Robot::PlayExpert(LinePosition& position, LandValuesView values, std::vector<std::uint16_t>& turn) {
    SearchBudget wholeBudget(budget_);
    // A board the search covers from its first line has few turns: they get a bigger share.
    const bool small = position.Topology().LineCount() <= kSearchedFreeLines;
    const RobotBudget share = budget_.Share(small ? kSmallBoardSearchShare : kWideSearchShare);
    SearchBudget wideBudget(share);
    PileBudget pileBudget(budget_.Share(kPileShare));
    std::vector<std::uint16_t> byRules;
    while (!position.IsFull()) {
        byRules.clear();
        LinePosition scratch = position;
        PlayExpertByRules(scratch, values, byRules, pileBudget);
        SearchBudget& budget = position.FreeLineCount() <= kWholeBudgetFreeLines ? wholeBudget : wideBudget;
        if (position.FreeLineCount() <= kSearchedFreeLines && !budget.Spent()) {
            // The rules' line is searched first: whatever the search proves in time beats it or is it.
            ExactEndgame search(position, values, TableFor(position.Topology()), budget);
            if (const auto choice = search.BestLine(byRules.front())) {
                if (!Draw(position, choice->line, turn)) return;
                continue;
            }
        }
        for (std::uint16_t line : byRules) Draw(position, line, turn);
        return;
    }
}

TranspositionTable& Robot::TableFor(const BoardTopology& topology) {
    if (!table_ || tableTopology_ != &topology) {
        table_ = std::make_unique<TranspositionTable>(topology.LineCount(), kTableSlotsLog2);
        tableTopology_ = &topology;
    }
    return *table_;
}

void Robot::PlayExpertByRules(LinePosition& position, LandValuesView values, std::vector<std::uint16_t>& turn,
                              PileBudget& pileBudget) {
    if (PlayForThePile(position, values, turn, pileBudget)) return;
    while (!position.IsFull()) {
        ClosingLines(position, lines_);
        if (lines_.empty()) {
            SafeLines(position, lines_);
            if (!lines_.empty()) {
                const auto searched = SafeLineSearch(position, lines_, values).BestLine();
                Draw(position, searched ? *searched : ControllingSafeLine(position, values), turn);
                return;
            }
            Draw(position, OpeningLine(position, values), turn);
            return;
        }
        const EatPlan plan = PlanEating(position, values);
        for (std::uint16_t line : plan.lines) Draw(position, line, turn);
        switch (plan.then) {
            case EatPlan::Then::KeepPlaying:
                continue;
            case EatPlan::Then::HandBack:
            case EatPlan::Then::Open:
                Draw(position, plan.lastLine, turn);
                return;
            case EatPlan::Then::PlayQuietLine: {
                if (position.IsFull()) return;
                SafeLines(position, lines_);
                if (!Draw(position, lines_.empty() ? LeastGiving(position, values, true) : AnyOf(lines_),
                          turn))
                    return;
                continue;
            }
        }
    }
}

bool Robot::PlayForThePile(LinePosition& position, LandValuesView values, std::vector<std::uint16_t>& turn,
                           PileBudget& pileBudget) {
    if (position.FreeLineCount() <= kPileSearchedFreeLines || position.FreeLineCount() > kPileFreeLines ||
        std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end()) {
        return false;
    }
    // What was learnt holds for one board and one set of land values, within one match.
    if (!pileMemo_ || pileTopology_ != &position.Topology() || position.FreeLineCount() > pileFreeLines_ ||
        !std::equal(values.begin(), values.end(), pileValues_.begin(), pileValues_.end())) {
        pileMemo_ = std::make_unique<PileTempo::Memo>(position.Topology().LandCount());
        pileTopology_ = &position.Topology();
        pileValues_.assign(values.begin(), values.end());
    }
    // Kept to a few megabytes.
    if (pileMemo_->Size() > kPileMemoEntries) pileMemo_->Clear();
    pileFreeLines_ = position.FreeLineCount();
    PileTempo tempo(position, values, *pileMemo_, pileBudget.Started());
    const auto plan = tempo.PlayTurn();
    if (!plan || plan->winning.empty()) return false;
    // Of the lines that win the pile, one that gives the least away.
    int least = std::numeric_limits<int>::max();
    std::uint64_t ties = 0;
    std::uint16_t best = 0;
    for (const PileTempo::Line& line : plan->winning) {
        if (line.given < least) {
            least = line.given;
            best = line.line;
            ties = 1;
        } else if (line.given == least && random_.Below(++ties) == 0) {
            best = line.line;
        }
    }
    // What the pile is worth as it stands bounds what winning it may cost (against a player who
    // takes lands nobody wants as it goes, the pile never grows).
    LinePosition after = position;
    std::array<std::uint16_t, 2> closed{};
    for (std::uint16_t line : plan->captures) after.Take(line, closed);
    int pile = 0;
    for (std::uint16_t land = 0; land < after.Topology().LandCount(); ++land) {
        if (after.MissingSides(land) == 1 && values[land] < 0) pile -= values[land];
    }
    if (least - std::min(plan->turnedRound, 0) > pile) return false;
    for (std::uint16_t line : plan->captures) Draw(position, line, turn);
    Draw(position, best, turn);
    return true;
}

std::uint16_t Robot::ControllingSafeLine(const LinePosition& position, LandValuesView values) {
    // The chain count is the control fight when lands are of equal worth; with values spread, who
    // must take the lands nobody wants weighs more, and the count misleads. Once the search
    // reaches the position it decides.
    if (position.FreeLineCount() <= kSearchedFreeLines ||
        std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) != values.end()) {
        return AnyOf(lines_);
    }
    controlling_.clear();
    LinePosition scratch = position;
    std::array<std::uint16_t, 2> closed{};
    for (std::uint16_t line : lines_) {
        scratch = position;
        scratch.Take(line, closed);
        if (!MoverControls(scratch, LongChainCount(scratch, chainScratch_))) controlling_.push_back(line);
    }
    return AnyOf(controlling_.empty() ? lines_ : controlling_);
}

std::uint16_t Robot::OpeningLine(const LinePosition& position, LandValuesView values) {
    // Lands of equal worth: the classical opening, the chain that gives the fewest. Otherwise the
    // chains' values and the hand-backs they allow decide.
    if (std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end()) {
        return LeastGiving(position, values, false);
    }
    LoonyEndgame endgame = LoonyEndgame::Of(position, values);
    return endgame.Components()[endgame.BestOpening()].openingLine;
}

Robot::EatPlan Robot::PlanEating(const LinePosition& position, LandValuesView values) {
    LinePosition eaten = position;
    steps_.clear();
    EatRunsBestFirst(eaten, values, steps_);
    EatPlan plan;
    int total = 0;
    int totalLands = 0;
    for (const EatStep& step : steps_) {
        total += step.value;
        totalLands += step.lands;
    }
    // The most valuable run of captures from the start; what follows it is worth nothing or less
    // and is left to the other player.
    std::size_t bestSteps = 0;
    int bestPrefix = 0;
    int prefix = 0;
    for (std::size_t k = 0; k < steps_.size(); ++k) {
        prefix += steps_[k].value;
        if (prefix >= bestPrefix) {
            bestPrefix = prefix;
            bestSteps = k + 1;
        }
    }
    for (std::size_t k = 0; k < bestSteps; ++k) plan.lines.push_back(steps_[k].line);
    const bool eatsAll = bestSteps == steps_.size();
    SafeLines(eaten, lines_);
    if (eaten.IsFull() || !lines_.empty()) {
        plan.then = eatsAll ? EatPlan::Then::KeepPlaying : EatPlan::Then::PlayQuietLine;
        return plan;
    }
    // Afterwards someone must open a chain: compare that with handing back the end of this run.
    LoonyEndgame rest = LoonyEndgame::Of(eaten, values);
    if (rest.Components().empty()) {
        // Only closing lines are left: everything falls to this turn.
        plan.lines.clear();
        for (const EatStep& step : steps_) plan.lines.push_back(step.line);
        plan.then = EatPlan::Then::KeepPlaying;
        return plan;
    }
    const double restValue = rest.ValueForOpener();
    double bestValue = bestPrefix + restValue;
    plan.then = eatsAll ? EatPlan::Then::KeepPlaying : EatPlan::Then::Open;
    if (!eatsAll) plan.lastLine = rest.Components()[rest.BestOpening()].openingLine;

    std::optional<std::pair<std::size_t, std::uint16_t>> bestHandBack;
    LinePosition walk = position;
    LinePosition scratch = position;
    prefix = 0;
    int remainingLands = totalLands;
    for (std::size_t k = 0; k < steps_.size(); ++k) {
        if (remainingLands <= kLargestHandBack) {
            const int remainingValue = total - prefix;
            for (std::size_t j = k; j < steps_.size(); ++j) {
                for (int c = 0; c < steps_[j].lands; ++c) {
                    const std::uint16_t land = steps_[j].closed[static_cast<std::size_t>(c)];
                    for (std::uint16_t line : walk.Topology().LinesOf(land)) {
                        if (walk.IsTaken(line) || walk.ClosingCount(line) > 0) continue;
                        const Giveaway given =
                            GiveawayOf(walk, line, values, scratch, giveawaySteps_, Handed::ByTheLine);
                        if (given.lands != remainingLands || given.value != remainingValue) continue;
                        if (prefix < 0) continue;
                        const double value = prefix - remainingValue - restValue;
                        if (value > bestValue) {
                            bestValue = value;
                            bestHandBack = std::make_pair(k, line);
                        }
                    }
                }
            }
        }
        std::array<std::uint16_t, 2> closed{};
        walk.Take(steps_[k].line, closed);
        prefix += steps_[k].value;
        remainingLands -= steps_[k].lands;
    }
    if (!bestHandBack) return plan;
    plan.lines.clear();
    for (std::size_t k = 0; k < bestHandBack->first; ++k) plan.lines.push_back(steps_[k].line);
    plan.then = EatPlan::Then::HandBack;
    plan.lastLine = bestHandBack->second;
    return plan;
}

}  // namespace server::match
