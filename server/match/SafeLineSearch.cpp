/*
 * Picks a quiet line by searching the subsets of the given lines, each held as a bit mask, so
 * different orders that reach the same set share one memo entry. BestLine sizes the memo and tries
 * every first line; Value recurses until none of the lines is quiet, then scores what remains.
 */
#include "server/match/SafeLineSearch.h"

#include <limits>

#include "server/match/LoonyEndgame.h"

namespace server::match {

SafeLineSearch::SafeLineSearch(const LinePosition& position, const std::vector<std::uint16_t>& safeLines,
                               LandValuesView values)
    : position_(position), lines_(safeLines), values_(values) {}

std::optional<std::uint16_t> SafeLineSearch::BestLine() {
    if (lines_.empty() || lines_.size() > kMaxLines) return std::nullopt;
    // One slot per subset: 14 lines, the most let through, need 16384.
    memo_.assign(std::size_t{1} << lines_.size(), 0);
    known_.assign(memo_.size(), false);
    std::optional<std::uint16_t> best;
    double bestValue = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        // Negated because a quiet line closes nothing, so the other player moves next.
        const double value = -Value(std::uint32_t{1} << k);
        // Values from a search cut short are placeholders, so none of them may pick a line.
        if (exhausted_) return std::nullopt;
        if (value > bestValue) {
            bestValue = value;
            best = lines_[k];
        }
    }
    return best;
}

double SafeLineSearch::Value(std::uint32_t drawn) {
    if (known_[drawn]) return memo_[drawn];
    if (++visited_ > kBudget) {
        exhausted_ = true;
        return 0;
    }
    LinePosition work = position_;
    std::array<std::uint16_t, 2> closed{};
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        if (drawn & (std::uint32_t{1} << k)) work.Take(lines_[k], closed);
    }
    double best = -std::numeric_limits<double>::infinity();
    bool anyQuiet = false;
    for (std::size_t k = 0; k < lines_.size() && !exhausted_; ++k) {
        const std::uint32_t bit = std::uint32_t{1} << k;
        // A line that was safe at the start can stop being so once its neighbours are drawn.
        if ((drawn & bit) || !work.IsSafe(lines_[k])) continue;
        anyQuiet = true;
        best = std::max(best, -Value(drawn | bit));
    }
    if (!anyQuiet) {
        // No quiet line is left unless the rest of the board has some.
        std::vector<std::uint16_t> others;
        SafeLines(work, others);
        best = work.IsFull() || !others.empty() ? 0 : LoonyEndgame::Of(work, values_).ValueForOpener();
    }
    known_[drawn] = true;
    memo_[drawn] = best;
    return best;
}

}  // namespace server::match
