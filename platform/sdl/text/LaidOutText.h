#pragma once
// A text laid out in its box: glyphs with their pen positions, line by line, in visual order.
// Coordinates are pixels from the box's upper left corner, x to the right, y downwards; a glyph's
// position is its pen position on the baseline.
#include <cstdint>
#include <vector>

namespace sdlplatform {

struct LaidOutGlyph {
    std::uint16_t font = 0;
    std::uint32_t glyph = 0;
    float x = 0.0f;
    float y = 0.0f;
    // Index, in the decoded text, of the first character the glyph stands for.
    std::uint32_t character = 0;
};

struct LaidOutLine {
    float left = 0.0f;   // x of the line's left edge
    float width = 0.0f;  // without the spaces the line was broken at
    float baseline = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    bool rightToLeft = false;  // the direction of its paragraph
    std::uint32_t firstGlyph = 0;
    std::uint32_t glyphCount = 0;
};

struct LaidOutText {
    float fontSize = 0.0f;        // the size used (auto-size may have changed it)
    std::uint16_t pixelSize = 0;  // the size its glyphs are rasterised at: fontSize rounded
    std::vector<LaidOutGlyph> glyphs;
    std::vector<LaidOutLine> lines;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // of all lines
    // Whether the text fits its box at `fontSize` (no word cut, no line wider or block taller).
    bool fits = true;
    // Invalid UTF-8 was shown as U+FFFD (and logged).
    bool invalidUtf8 = false;
};

}  // namespace sdlplatform
