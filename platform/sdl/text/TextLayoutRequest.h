#pragma once
// What to lay out: a text with the settings of the engine's text model, in a box.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ui/Alignment.h"

namespace sdlplatform {

struct TextLayoutRequest {
    std::string text;  // UTF-8; "\n" (also "\r\n", "\r", U+2028, U+2029) breaks the line
    float fontSize = 36.0f;
    // Shrink until the text fits the box, no further than `fontSizeMin`; with `fontSizeMax` above 0
    // the size may also grow up to it, otherwise `fontSize` is the largest size tried.
    bool autoSize = false;
    float fontSizeMin = 10.0f;
    float fontSizeMax = 0.0f;
    // The box, in pixels; a width of 0 or less never wraps, a height of 0 or less always fits.
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    engine::Alignment alignment = engine::Alignment::MiddleCenter;
    bool wrap = true;
    bool rightToLeft = false;
    bool keepDigits = false;
    bool forceShaping = false;

    bool operator==(const TextLayoutRequest&) const = default;
};

struct TextLayoutRequestHash {
    std::size_t operator()(const TextLayoutRequest& request) const;
};

}  // namespace sdlplatform
