#pragma once

#include <cstdint>
#include <vector>

namespace server::match {

// The range a room was created with. Land values are never 0.
struct LandValueRange {
    std::int8_t min = -1;
    std::int8_t max = 2;
};

// What a client may ask for: -3 <= min <= max <= 3, max at least 1, min never 0.
bool IsValidRange(LandValueRange range);

// One value per land, uniform over the non-zero values of the range; every land gets min when
// min equals max. The range must be valid.
std::vector<std::int8_t> DrawLandValues(std::size_t landCount, LandValueRange range, std::uint64_t seed);

// How the start message carries the values: nothing when every land is worth 1, one value when
// all lands share it, else one value per land.
enum class StartForm : std::uint8_t { EveryLandOne = 0, OneValue = 1, ValuePerLand = 2 };

struct StartValues {
    StartForm form = StartForm::EveryLandOne;
    std::vector<std::int8_t> values;  // empty, one value, or one per land, after the form
};

StartValues StartValuesFor(const std::vector<std::int8_t>& landValues);

}  // namespace server::match
