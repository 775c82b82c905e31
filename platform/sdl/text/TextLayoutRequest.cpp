/*
 * Hashes a layout request for use as a cache key, mixing in the same fields that its equality
 * compares.
 */
#include "platform/sdl/text/TextLayoutRequest.h"

#include <bit>
#include <functional>

namespace sdlplatform {

std::size_t TextLayoutRequestHash::operator()(const TextLayoutRequest& request) const {
    std::size_t hash = std::hash<std::string>{}(request.text);
    auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    for (float value :
         {request.fontSize, request.fontSizeMin, request.fontSizeMax, request.boxWidth, request.boxHeight}) {
        mix(value == 0.0f ? 0u : std::bit_cast<std::uint32_t>(value));  // 0 and -0 are equal keys
    }
    mix(static_cast<std::size_t>(request.alignment));
    // Each flag has its own bit, so different combinations give different values: auto-size with
    // kept digits is 1 + 8 = 9.
    mix((request.autoSize ? 1u : 0u) | (request.wrap ? 2u : 0u) | (request.rightToLeft ? 4u : 0u) |
        (request.keepDigits ? 8u : 0u) | (request.forceShaping ? 16u : 0u));
    return hash;
}

}  // namespace sdlplatform
