#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/match/PositionAnalysis.h"

namespace server::match {

// The last quiet lines before the end of a game decide who must open the first chain. With few
// of them left, this searches every order in which they can be drawn and values each end by the
// chains that follow.
class SafeLineSearch {
public:
    static constexpr std::size_t kMaxLines = 14;
    // Positions looked at before giving up, so a move stays quick on the biggest boards.
    static constexpr std::size_t kBudget = 3000;

    SafeLineSearch(const LinePosition& position, const std::vector<std::uint16_t>& safeLines,
                   LandValuesView values);

    // The best quiet line, or nothing when there are too many to search or the budget ran out.
    std::optional<std::uint16_t> BestLine();

private:
    double Value(std::uint32_t drawn);

    const LinePosition& position_;
    std::vector<std::uint16_t> lines_;
    LandValuesView values_;
    std::vector<double> memo_;
    std::vector<bool> known_;
    std::size_t visited_ = 0;
    bool exhausted_ = false;
};

}  // namespace server::match
