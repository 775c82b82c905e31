/*
 * Checks a room's value range, draws the land values from a seed and picks the shortest form in
 * which to send them. The same seed, range and land count give the same values.
 */
#include "server/match/LandValues.h"

#include <algorithm>

#include "server/match/SeededRandom.h"

namespace server::match {

bool IsValidRange(LandValueRange range) {
    return range.min >= -3 && range.min <= range.max && range.max <= 3 && range.max >= 1 && range.min != 0;
}

std::vector<std::int8_t> DrawLandValues(std::size_t landCount, LandValueRange range, std::uint64_t seed) {
    if (range.min == range.max) return std::vector<std::int8_t>(landCount, range.min);
    std::vector<std::int8_t> choices;
    for (int value = range.min; value <= range.max; ++value) {
        // The default range -1 to 2 yields the choices -1, 1 and 2, equally likely.
        if (value != 0) choices.push_back(static_cast<std::int8_t>(value));
    }
    SeededRandom random(seed);
    std::vector<std::int8_t> values(landCount);
    for (auto& value : values) value = choices[random.Below(choices.size())];
    return values;
}

StartValues StartValuesFor(const std::vector<std::int8_t>& landValues) {
    // Tested first because all ones would also pass as one shared value. An empty list ends here
    // too, so front() below always has an element.
    if (std::all_of(landValues.begin(), landValues.end(), [](std::int8_t v) { return v == 1; })) {
        return {StartForm::EveryLandOne, {}};
    }
    const std::int8_t first = landValues.front();
    if (std::all_of(landValues.begin(), landValues.end(), [first](std::int8_t v) { return v == first; })) {
        return {StartForm::OneValue, {first}};
    }
    return {StartForm::ValuePerLand, landValues};
}

}  // namespace server::match
