/*
 * Sorts free lines by what they do to the lands beside them and plays out runs of captures. The
 * listing functions clear their output first, while the eating functions append steps and change
 * the position they are given. EatAll works through a stack of closable lands; EatRunsBestFirst
 * tries runs on copies before it commits one. GiveawayOf draws a line on a scratch position and
 * sums up the captures that follow.
 */
#include "server/match/PositionAnalysis.h"

#include <algorithm>

namespace server::match {

void ClosingLines(const LinePosition& position, std::vector<std::uint16_t>& out) {
    out.clear();
    const auto landCount = static_cast<std::uint16_t>(position.Topology().LandCount());
    for (std::uint16_t land = 0; land < landCount; ++land) {
        if (position.MissingSides(land) != 1) continue;
        const std::uint16_t line = position.LastFreeLine(land);
        // One line can be the last side of two lands, and it must be listed once.
        if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
    }
}

void SafeLines(const LinePosition& position, std::vector<std::uint16_t>& out) {
    out.clear();
    const auto lineCount = static_cast<std::uint16_t>(position.Topology().LineCount());
    for (std::uint16_t line = 0; line < lineCount; ++line) {
        if (!position.IsTaken(line) && position.IsSafe(line)) out.push_back(line);
    }
}

// Expects a free line and the position before it is drawn. Closing lands worth 4 and -1 gives 3.
int ClosingValue(const LinePosition& position, std::uint16_t line, LandValuesView values) {
    int value = 0;
    for (std::uint16_t land : position.Topology().LandsOf(line)) {
        if (land != BoardTopology::kNoLand && position.MissingSides(land) == 1) value += values[land];
    }
    return value;
}

namespace {

// Closes the pending lands and every land their closing makes closable.
void EatPending(LinePosition& position, LandValuesView values, std::vector<std::uint16_t>& pending,
                std::vector<EatStep>& steps) {
    while (!pending.empty()) {
        const std::uint16_t land = pending.back();
        pending.pop_back();
        // The land may have been closed since it was queued, by a line it shares with a neighbour,
        // or queued twice.
        if (position.MissingSides(land) != 1) continue;
        EatStep step;
        step.line = position.LastFreeLine(land);
        step.lands = position.Take(step.line, step.closed);
        for (int k = 0; k < step.lands; ++k) step.value += values[step.closed[static_cast<std::size_t>(k)]];
        steps.push_back(step);
        for (std::uint16_t next : position.Topology().LandsOf(step.line)) {
            if (next != BoardTopology::kNoLand && position.MissingSides(next) == 1) pending.push_back(next);
        }
    }
}

}  // namespace

// Value plays no part in what is taken: lands worth less than nothing are closed too, until none
// is closable.
void EatAll(LinePosition& position, LandValuesView values, std::vector<EatStep>& steps) {
    // Only lands beside a line just taken can become closable, so a small stack suffices.
    std::vector<std::uint16_t> pending;
    const auto landCount = static_cast<std::uint16_t>(position.Topology().LandCount());
    for (std::uint16_t land = 0; land < landCount; ++land) {
        if (position.MissingSides(land) == 1) pending.push_back(land);
    }
    EatPending(position, values, pending, steps);
}

namespace {

// Takes a closing line and then every land its captures make closable, one after the other.
void FollowRun(LinePosition& position, std::uint16_t line, LandValuesView values, std::vector<EatStep>& run) {
    std::vector<std::uint16_t> pending;
    while (true) {
        EatStep step;
        step.line = line;
        step.lands = position.Take(line, step.closed);
        for (int k = 0; k < step.lands; ++k) step.value += values[step.closed[static_cast<std::size_t>(k)]];
        run.push_back(step);
        for (std::uint16_t next : position.Topology().LandsOf(line)) {
            if (next != BoardTopology::kNoLand && position.MissingSides(next) == 1) pending.push_back(next);
        }
        while (!pending.empty() && position.MissingSides(pending.back()) != 1) pending.pop_back();
        // The run ends when its own captures open nothing more; lands closable elsewhere are not
        // touched.
        if (pending.empty()) return;
        line = position.LastFreeLine(pending.back());
        pending.pop_back();
    }
}

}  // namespace

// Every round either commits at least one line or hands the remainder to EatAll, so the loop ends.
// Lands beyond a cut stay closable and compete again in the next round.
void EatRunsBestFirst(LinePosition& position, LandValuesView values, std::vector<EatStep>& steps) {
    std::vector<std::uint16_t> closing;
    std::vector<EatStep> run;
    std::vector<EatStep> best;
    while (true) {
        ClosingLines(position, closing);
        if (closing.empty()) return;
        int bestValue = 0;
        best.clear();
        for (std::uint16_t line : closing) {
            LinePosition scratch = position;
            run.clear();
            FollowRun(scratch, line, values, run);
            int prefix = 0;
            for (std::size_t k = 0; k < run.size(); ++k) {
                prefix += run[k].value;
                // Steps worth 2, -3 and 4 add up to 2, -1 and 3, so all three are kept; with 1 in
                // place of 4 the run is cut after the first. On a tie the stretch found earlier
                // stays.
                if (prefix > bestValue) {
                    bestValue = prefix;
                    best.assign(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(k + 1));
                }
            }
        }
        // No run ever adds up to more than zero, so the order no longer gains anything.
        if (best.empty()) {
            EatAll(position, values, steps);
            return;
        }
        std::array<std::uint16_t, 2> closed{};
        for (const EatStep& step : best) {
            // The trials ran on copies, so the chosen lines are drawn again on the real position.
            position.Take(step.line, closed);
            steps.push_back(step);
        }
    }
}

// Both scratch arguments are overwritten, so callers can reuse them from line to line. Lands that
// `line` itself closes are not counted.
Giveaway GiveawayOf(const LinePosition& position, std::uint16_t line, LandValuesView values,
                    LinePosition& scratch, std::vector<EatStep>& stepsScratch, Handed handed) {
    scratch = position;
    std::array<std::uint16_t, 2> closed{};
    scratch.Take(line, closed);
    stepsScratch.clear();
    if (handed == Handed::Everything) {
        EatAll(scratch, values, stepsScratch);
    } else {
        std::vector<std::uint16_t> pending;
        for (std::uint16_t land : position.Topology().LandsOf(line)) {
            // Asked of `scratch`, where the line is already drawn; `position` still shows the side
            // as missing.
            if (land != BoardTopology::kNoLand && scratch.MissingSides(land) == 1) pending.push_back(land);
        }
        EatPending(scratch, values, pending, stepsScratch);
    }
    Giveaway giveaway;
    for (const EatStep& step : stepsScratch) {
        giveaway.lands += step.lands;
        giveaway.value += step.value;
        for (int k = 0; k < step.lands; ++k) {
            // Stays 0xFFFF when nothing is given away.
            giveaway.firstLand = std::min(giveaway.firstLand, step.closed[static_cast<std::size_t>(k)]);
        }
    }
    return giveaway;
}

}  // namespace server::match
