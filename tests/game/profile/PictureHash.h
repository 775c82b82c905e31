#pragma once
// A fingerprint of a picture's size and pixels, to tell drawings apart and to compare two drawings.
#include <cstdint>

#include "engine/render/Picture.h"

inline std::uint64_t PictureHash(const engine::Picture& picture) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(picture.width));
    mix(static_cast<std::uint64_t>(picture.height));
    for (std::uint8_t byte : picture.rgba) {
        mix(byte);
    }
    return hash;
}
