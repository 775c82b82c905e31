#include "server/match/ExactEndgame.h"

#include <limits>

namespace server::match {
namespace {

constexpr std::int16_t kUnknown = std::numeric_limits<std::int16_t>::min();

}  // namespace

ExactEndgame::ExactEndgame(const LinePosition& position, LandValuesView values) {
    const BoardTopology& topology = position.Topology();
    const auto lineCount = static_cast<std::uint16_t>(topology.LineCount());
    for (std::uint16_t line = 0; line < lineCount; ++line) {
        if (!position.IsTaken(line)) freeLines_.push_back(line);
    }
    all_ = static_cast<std::uint32_t>((std::uint64_t{1} << freeLines_.size()) - 1);
    sides_.resize(freeLines_.size());
    sideCount_.resize(freeLines_.size(), 0);
    for (std::size_t k = 0; k < freeLines_.size(); ++k) {
        for (std::uint16_t land : topology.LandsOf(freeLines_[k])) {
            if (land == BoardTopology::kNoLand) continue;
            Side& side = sides_[k][sideCount_[k]++];
            side.value = values[land];
            for (std::uint16_t other : topology.LinesOf(land)) {
                if (!position.IsTaken(other)) side.landLines |= BitOf(other);
            }
        }
    }
    memo_.assign(std::size_t{1} << freeLines_.size(), kUnknown);
}

std::uint32_t ExactEndgame::BitOf(std::uint16_t line) const {
    for (std::size_t k = 0; k < freeLines_.size(); ++k) {
        if (freeLines_[k] == line) return std::uint32_t{1} << k;
    }
    return 0;
}

int ExactEndgame::Gain(std::size_t k, std::uint32_t drawn, bool& closes) const {
    int gain = 0;
    closes = false;
    const std::uint32_t bit = std::uint32_t{1} << k;
    for (std::size_t s = 0; s < sideCount_[k]; ++s) {
        // The land closes when this line is the last of its free lines.
        if ((sides_[k][s].landLines & ~drawn) == bit) {
            gain += sides_[k][s].value;
            closes = true;
        }
    }
    return gain;
}

int ExactEndgame::Value(std::uint32_t drawn) {
    if (drawn == all_) return 0;
    if (memo_[drawn] != kUnknown) return memo_[drawn];
    int best = std::numeric_limits<int>::min();
    for (std::size_t k = 0; k < freeLines_.size(); ++k) {
        const std::uint32_t bit = std::uint32_t{1} << k;
        if (drawn & bit) continue;
        best = std::max(best, MoveValue(k, drawn));
    }
    memo_[drawn] = static_cast<std::int16_t>(best);
    return best;
}

int ExactEndgame::MoveValue(std::size_t k, std::uint32_t drawn) {
    bool closes = false;
    const int gain = Gain(k, drawn, closes);
    const int next = Value(drawn | (std::uint32_t{1} << k));
    return closes ? gain + next : gain - next;
}

std::uint16_t ExactEndgame::BestLine(std::uint32_t drawn) {
    int best = std::numeric_limits<int>::min();
    std::uint16_t bestLine = freeLines_.front();
    for (std::size_t k = 0; k < freeLines_.size(); ++k) {
        const std::uint32_t bit = std::uint32_t{1} << k;
        if (drawn & bit) continue;
        const int value = MoveValue(k, drawn);
        if (value > best) {
            best = value;
            bestLine = freeLines_[k];
        }
    }
    return bestLine;
}

}  // namespace server::match
