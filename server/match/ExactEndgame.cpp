/*
 * Solves the last stage of a game by alpha-beta search. The constructor renumbers the free lines
 * as bits from 0 up and gives each land they border a mask of its missing sides, so a position is
 * just the mask of lines drawn since the root. BestLine values the root's lines and Search
 * recurses below them; both take their candidates from Moves, which has Evaluate judge one line at
 * a time. aborted_ carries a spent budget back up through the recursion.
 */
#include "server/match/ExactEndgame.h"

#include <algorithm>
#include <limits>
#include <map>

namespace server::match {
namespace {

constexpr int kInfinity = std::numeric_limits<std::int16_t>::max();
using Bound = TranspositionTable::Bound;

}  // namespace

ExactEndgame::ExactEndgame(const LinePosition& position, LandValuesView values, TranspositionTable& table,
                           SearchBudget& budget)
    : table_(table), budget_(budget) {
    const BoardTopology& topology = position.Topology();
    const auto lineCount = static_cast<std::uint16_t>(topology.LineCount());
    for (std::uint16_t line = 0; line < lineCount; ++line) {
        if (position.IsTaken(line)) {
            // XOR gives the same key whatever order the lines were taken in, so positions reached
            // by different move orders share one table entry. Search extends the key the same way.
            rootKey_ ^= table_.KeyOf(line);
        } else {
            freeLines_.push_back(line);
        }
    }
    // Shifting a 64-bit value by 64 is undefined, hence the separate case. With 3 free lines the
    // mask is (1 << 3) - 1 = 0b111.
    all_ = freeLines_.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << freeLines_.size()) - 1;
    std::map<std::uint16_t, std::int16_t> localLand;
    landsOfLine_.assign(freeLines_.size(), {-1, -1});
    for (std::size_t k = 0; k < freeLines_.size(); ++k) {
        std::size_t side = 0;
        for (std::uint16_t land : topology.LandsOf(freeLines_[k])) {
            if (land == BoardTopology::kNoLand) continue;
            auto [entry, added] = localLand.emplace(land, static_cast<std::int16_t>(lands_.size()));
            if (added) lands_.push_back({0, values[land]});
            lands_[static_cast<std::size_t>(entry->second)].lines |= std::uint64_t{1} << k;
            landsOfLine_[k][side++] = entry->second;
        }
    }
}

// Sorting uses the resulting order: a capture worth 2 gets 1002, a line that sets up no land 500,
// one that sets up one or two lands 99 or 98, and a capture worth -1 gets -1 and so comes last.
ExactEndgame::Move ExactEndgame::Evaluate(std::size_t k, std::uint64_t drawn) const {
    Move move;
    move.index = static_cast<std::uint8_t>(k);
    const std::uint64_t bit = std::uint64_t{1} << k;
    int setUp = 0;  // lands this line leaves one line short
    bool touchesOpenLand = false;
    for (std::int16_t land : landsOfLine_[k]) {
        if (land < 0) continue;
        const std::uint64_t left = lands_[static_cast<std::size_t>(land)].lines & ~drawn;
        if (left == bit) {
            move.gain += lands_[static_cast<std::size_t>(land)].value;
            move.closes = true;
        } else {
            touchesOpenLand = true;
            const std::uint64_t rest = left & ~bit;
            // Clearing the lowest set bit leaves 0 only when one side remains: left 0b0110 with
            // bit 0b0010 gives rest 0b0100, and 0b0100 & 0b0011 is 0.
            if ((rest & (rest - 1)) == 0) ++setUp;
        }
    }
    move.isolated = move.closes && !touchesOpenLand;
    // Captures worth having first, then quiet lines that give nothing, then the rest.
    move.order =
        move.closes ? (move.gain >= 0 ? 1000 + move.gain : move.gain) : (setUp == 0 ? 500 : 100 - setUp);
    return move;
}

int ExactEndgame::Moves(std::uint64_t drawn, std::optional<std::uint16_t> first,
                        std::array<Move, kMaxFreeLines>& out) const {
    int count = 0;
    bool anyQuiet = false;
    for (std::size_t k = 0; k < freeLines_.size(); ++k) {
        if (drawn & (std::uint64_t{1} << k)) continue;
        Move move = Evaluate(k, drawn);
        anyQuiet = anyQuiet || !move.closes;
        // A capture that touches no land left open changes nothing but the score: one worth
        // something is taken at once, and one worth less is left to whoever must take the rest.
        if (move.isolated && move.gain >= 0) {
            out[0] = move;
            return 1;
        }
        // Higher than any other order, so the hinted line is valued first. A poor hint costs time
        // but does not change the result.
        if (first && freeLines_[k] == *first) move.order = 1 << 20;
        out[static_cast<std::size_t>(count++)] = move;
    }
    // This test must precede the removal below. When each free line is the last side of some land,
    // the turn never passes; otherwise a quiet line exists, and as it is never isolated, the list
    // cannot end up empty.
    if (!anyQuiet) return kEveryLineCloses;
    count = static_cast<int>(
        std::remove_if(out.begin(), out.begin() + count, [](const Move& move) { return move.isolated; }) -
        out.begin());
    std::stable_sort(out.begin(), out.begin() + count,
                     [](const Move& a, const Move& b) { return a.order > b.order; });
    return count;
}

int ExactEndgame::OpenValue(std::uint64_t drawn) const {
    int value = 0;
    for (const Land& land : lands_) {
        if (land.lines & ~drawn) value += land.value;
    }
    return value;
}

// The value is for the player to move. A capture worth 2 under the window (1, 5) searches its
// child with (-1, 3), and a child value of 2 comes back as 4. A quiet line swaps and negates the
// window to (-5, -1), because the other player moves next.
int ExactEndgame::Search(std::uint64_t drawn, std::uint64_t key, int alpha, int beta) {
    if (drawn == all_) return 0;
    if (budget_.Spend()) {
        // The 0 is not a value: callers test aborted_ before using it, so no unfinished result
        // reaches the table.
        aborted_ = true;
        return 0;
    }
    const int alphaBefore = alpha;
    std::optional<std::uint16_t> tableLine;
    if (const TranspositionTable::Entry* entry = table_.Find(key)) {
        if (entry->bound == Bound::Exact) return entry->value;
        if (entry->bound == Bound::Lower) alpha = std::max(alpha, static_cast<int>(entry->value));
        if (entry->bound == Bound::Upper) beta = std::min(beta, static_cast<int>(entry->value));
        if (alpha >= beta) return entry->value;
        tableLine = entry->bestLine;
    }
    std::array<Move, kMaxFreeLines> moves;
    const int count = Moves(drawn, tableLine, moves);
    // Every line closes lands, so the player to move takes all that is left.
    if (count == kEveryLineCloses) return OpenValue(drawn);
    int best = -kInfinity;
    std::uint16_t bestLine = 0;
    for (int m = 0; m < count; ++m) {
        const Move& move = moves[static_cast<std::size_t>(m)];
        const std::uint16_t line = freeLines_[move.index];
        const std::uint64_t child = drawn | (std::uint64_t{1} << move.index);
        const std::uint64_t childKey = key ^ table_.KeyOf(line);
        // A capture keeps the turn; any other line hands it over.
        const int value = move.closes
                              ? move.gain + Search(child, childKey, alpha - move.gain, beta - move.gain)
                              : -Search(child, childKey, -beta, -alpha);
        if (aborted_) return 0;
        if (value > best) {
            best = value;
            bestLine = line;
        }
        alpha = std::max(alpha, value);
        if (alpha >= beta) break;
    }
    // A best no higher than the alpha passed in proves only an upper limit. One that reaches beta
    // ended the loop with lines possibly untried, so it is a lower limit.
    const Bound bound = best <= alphaBefore ? Bound::Upper : best >= beta ? Bound::Lower : Bound::Exact;
    table_.Store(key, best, bound, bestLine, static_cast<std::size_t>(count));
    return best;
}

std::optional<ExactEndgame::Choice> ExactEndgame::BestLine(std::optional<std::uint16_t> first) {
    if (!first) {
        if (const TranspositionTable::Entry* entry = table_.Find(rootKey_)) first = entry->bestLine;
    }
    std::array<Move, kMaxFreeLines> moves;
    const int count = Moves(0, first, moves);
    if (count == kEveryLineCloses) return Choice{freeLines_.front(), OpenValue(0), true};
    std::optional<Choice> best;
    for (int m = 0; m < count; ++m) {
        const Move& move = moves[static_cast<std::size_t>(m)];
        const std::uint16_t line = freeLines_[move.index];
        const std::uint64_t child = std::uint64_t{1} << move.index;
        const std::uint64_t childKey = rootKey_ ^ table_.KeyOf(line);
        // Only a better line needs an exact value: the others are cut off at the best so far.
        const int alpha = best ? best->value : -kInfinity;
        const int value = move.closes ? move.gain + Search(child, childKey, alpha - move.gain, kInfinity)
                                      : -Search(child, childKey, -kInfinity, -alpha);
        // The interrupted line is dropped. What returns is the best line finished before it, still
        // marked inexact, or nothing if the first was cut short.
        if (aborted_) return best;
        if (!best || value > best->value) best = Choice{line, value, false};
    }
    if (best) {
        best->exact = true;
        table_.Store(rootKey_, best->value, Bound::Exact, best->line, freeLines_.size());
    }
    return best;
}

}  // namespace server::match
