/*
 * Builds layout requests and reads results back by character index, so tests can compare order
 * without knowing glyph numbers.
 */
#pragma once
// Small readers of laid-out texts for the tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/text/LaidOutText.h"
#include "platform/sdl/text/TextLayoutRequest.h"

namespace sdlplatform::testing {

// The character index of each glyph of a line, left to right.
inline std::vector<std::uint32_t> VisualCharacters(const LaidOutText& text, std::size_t line = 0) {
    std::vector<std::uint32_t> out;
    // A missing line throws here and fails the test, instead of reading past the end.
    const LaidOutLine& l = text.lines.at(line);
    for (std::uint32_t g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g)
        out.push_back(text.glyphs[g].character);
    return out;
}

// Gives the first match, or null when the character has no glyph. The pointer is into `text` and
// lasts only as long as it does.
inline const LaidOutGlyph* GlyphOfCharacter(const LaidOutText& text, std::uint32_t character) {
    for (const LaidOutGlyph& glyph : text.glyphs) {
        if (glyph.character == character) return &glyph;
    }
    return nullptr;
}

// A box size of 0 sets no limit, so a text without line breaks stays on one line.
inline TextLayoutRequest Request(std::string text, float fontSize = 20.0f, float boxWidth = 0.0f,
                                 float boxHeight = 0.0f) {
    TextLayoutRequest request;
    request.text = std::move(text);
    request.fontSize = fontSize;
    request.boxWidth = boxWidth;
    request.boxHeight = boxHeight;
    return request;
}

}  // namespace sdlplatform::testing
