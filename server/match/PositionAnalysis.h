#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "server/match/LinePosition.h"

namespace server::match {

// One line of a run of captures and what it closed.
struct EatStep {
    std::uint16_t line = 0;
    int lands = 0;
    int value = 0;
    std::array<std::uint16_t, 2> closed{};
};

// What the other player gets by closing everything a line leaves closable.
struct Giveaway {
    int lands = 0;
    int value = 0;
    std::uint16_t firstLand = 0xFFFF;  // the smallest land given: names the chain
};

using LandValuesView = std::span<const std::int8_t>;

// Free lines that close at least one land now.
void ClosingLines(const LinePosition& position, std::vector<std::uint16_t>& out);
// Free lines that close nothing and leave no land one line short.
void SafeLines(const LinePosition& position, std::vector<std::uint16_t>& out);
// The sum of the values of the lands a free line closes.
int ClosingValue(const LinePosition& position, std::uint16_t line, LandValuesView values);
// Closes lands one line at a time while any can be closed; appends the steps.
void EatAll(LinePosition& position, LandValuesView values, std::vector<EatStep>& steps);
// Closes the same lands as EatAll, run by run: first the run whose opening stretch is worth most,
// cut where that stretch ends, and so on; lands no run makes worth having come last.
void EatRunsBestFirst(LinePosition& position, LandValuesView values, std::vector<EatStep>& steps);
// What a giveaway counts: every land the next player can then close, or only those the line
// makes closable (and what closing them makes closable), leaving lands that were closable before.
enum class Handed : std::uint8_t { Everything, ByTheLine };
// Takes the line on `scratch` (a copy of the position) and lets the next player eat.
Giveaway GiveawayOf(const LinePosition& position, std::uint16_t line, LandValuesView values,
                    LinePosition& scratch, std::vector<EatStep>& stepsScratch,
                    Handed handed = Handed::Everything);

}  // namespace server::match
