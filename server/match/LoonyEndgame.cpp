#include "server/match/LoonyEndgame.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace server::match {
namespace {

// Exact search over subsets up to this many components; beyond, they are opened smallest first.
constexpr std::size_t kExactLimit = 12;

}  // namespace

LoonyEndgame LoonyEndgame::Of(const LinePosition& position, LandValuesView values) {
    LoonyEndgame endgame;
    LinePosition scratch = position;
    std::vector<EatStep> steps;
    // Every line of one chain hands over the same lands, named by the smallest of them.
    std::map<std::pair<std::uint16_t, int>, std::size_t> byLands;
    std::vector<int> lineCounts;
    const auto lineCount = static_cast<std::uint16_t>(position.Topology().LineCount());
    for (std::uint16_t line = 0; line < lineCount; ++line) {
        if (position.IsTaken(line) || position.ClosingCount(line) > 0) continue;
        const Giveaway giveaway = GiveawayOf(position, line, values, scratch, steps, Handed::ByTheLine);
        const auto key = std::make_pair(giveaway.firstLand, giveaway.lands);
        auto [entry, added] = byLands.emplace(key, endgame.components_.size());
        if (added) {
            endgame.components_.push_back({giveaway.lands, giveaway.value, false, line});
            lineCounts.push_back(0);
        }
        ++lineCounts[entry->second];
        // A line between two lands of a two-land chain opens it without a hand-back.
        const auto& lands = position.Topology().LandsOf(line);
        if (giveaway.lands == 2 && lands[1] != BoardTopology::kNoLand &&
            scratch.MissingSides(lands[0]) == 0 && scratch.MissingSides(lands[1]) == 0 &&
            position.MissingSides(lands[0]) == 2 && position.MissingSides(lands[1]) == 2) {
            endgame.components_[entry->second].openingLine = line;
        }
    }
    // Lands left closable because nobody wants them: the player left with nothing to open takes them.
    scratch = position;
    steps.clear();
    EatAll(scratch, values, steps);
    for (const EatStep& step : steps) endgame.leftOver_ += step.value;
    for (std::size_t c = 0; c < endgame.components_.size(); ++c) {
        endgame.components_[c].loop = lineCounts[c] == endgame.components_[c].lands;
    }
    if (endgame.components_.size() <= kExactLimit) {
        endgame.memo_.assign(std::size_t{1} << endgame.components_.size(), 0);
        endgame.known_.assign(endgame.memo_.size(), false);
    } else {
        std::stable_sort(endgame.components_.begin(), endgame.components_.end(),
                         [](const Component& a, const Component& b) {
                             return std::make_pair(CanHandBack(a), a.value) <
                                    std::make_pair(CanHandBack(b), b.value);
                         });
    }
    return endgame;
}

bool LoonyEndgame::CanHandBack(const Component& component) {
    return component.loop ? component.lands >= 4 : component.lands >= 3;
}

double LoonyEndgame::HandBackValue(const Component& component) {
    const double kept = component.loop ? 4.0 : 2.0;
    return kept * component.value / component.lands;
}

double LoonyEndgame::Response(const Component& component, double restValue) {
    // Take it all and open the next; hand back its end and let the opener open again; or leave
    // it (worth refusing when its lands cost more than they bring) and open the next, as if
    // whoever is finally forced to take it were a toss-up.
    double best = std::max(component.value + restValue, restValue);
    if (CanHandBack(component))
        best = std::max(best, component.value - 2 * HandBackValue(component) - restValue);
    return best;
}

double LoonyEndgame::Respond(std::size_t component, std::uint32_t rest) {
    return Response(components_[component], Value(rest));
}

double LoonyEndgame::Value(std::uint32_t mask) {
    if (mask == 0) return leftOver_;
    if (known_[mask]) return memo_[mask];
    double best = -std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < components_.size(); ++c) {
        const std::uint32_t bit = std::uint32_t{1} << c;
        if (mask & bit) best = std::max(best, -Respond(c, mask & ~bit));
    }
    known_[mask] = true;
    memo_[mask] = best;
    return best;
}

double LoonyEndgame::OrderedValue(std::size_t from) {
    // The same choices when components are opened in their sorted order, from the last one back.
    double value = leftOver_;
    for (std::size_t c = components_.size(); c-- > from;) {
        value = -Response(components_[c], value);
    }
    return value;
}

double LoonyEndgame::ValueForOpener() {
    if (components_.size() > kExactLimit) return OrderedValue(0);
    return Value(static_cast<std::uint32_t>(memo_.size() - 1));
}

std::size_t LoonyEndgame::BestOpening() {
    if (components_.size() > kExactLimit) return 0;
    const auto all = static_cast<std::uint32_t>(memo_.size() - 1);
    std::size_t best = 0;
    double bestValue = -std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < components_.size(); ++c) {
        const double value = -Respond(c, all & ~(std::uint32_t{1} << c));
        if (value > bestValue) {
            bestValue = value;
            best = c;
        }
    }
    return best;
}

}  // namespace server::match
