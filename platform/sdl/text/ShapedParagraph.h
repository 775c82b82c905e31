#pragma once
// One paragraph (text between line breaks) after bidi resolution and shaping, in ems, so it serves
// every font size. Runs are in logical order; each run's glyphs are in visual order (left to right).
#include <cstdint>
#include <vector>

namespace sdlplatform {

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    // Index in the paragraph of the first character of the glyph's cluster.
    std::uint32_t cluster = 0;
    float advance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;  // upwards
};

struct ShapedRun {
    std::uint32_t start = 0;  // characters [start, end) of the paragraph
    std::uint32_t end = 0;
    std::uint8_t level = 0;  // bidi embedding level: odd is right to left
    std::uint16_t font = 0;
    std::vector<ShapedGlyph> glyphs;
};

struct ShapedParagraph {
    std::uint32_t firstChar = 0;  // index of the paragraph's first character in the whole text
    std::vector<char32_t> chars;
    bool rightToLeft = false;
    std::vector<ShapedRun> runs;
    // Per character: the advance of the glyphs of the cluster it starts (0 inside a cluster), and
    // whether a cluster starts there (a line may only break where one does).
    std::vector<float> advance;
    std::vector<std::uint8_t> clusterStart;
};

}  // namespace sdlplatform
