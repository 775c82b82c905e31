#pragma once
// Breaks shaped paragraphs into lines no wider than a width, in ems of the font size. Lines break
// after spaces; a word wider than the width alone is cut between clusters.
#include <cstdint>
#include <vector>

#include "platform/sdl/text/FontLibrary.h"
#include "platform/sdl/text/ShapedParagraph.h"

namespace sdlplatform {

struct LineSpan {
    std::uint32_t paragraph = 0;
    std::uint32_t start = 0;  // characters [start, end) of the paragraph, without the spaces broken at
    std::uint32_t end = 0;
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float Height() const { return ascent + descent + lineGap; }
};

struct LineBreaking {
    std::vector<LineSpan> lines;
    bool cutWord = false;
    float widest = 0.0f;
    float height = 0.0f;
};

bool IsBreakingSpace(char32_t c);

// `maxWidth` of infinity breaks at line breaks only.
LineBreaking BreakLines(const std::vector<ShapedParagraph>& paragraphs, const FontLibrary& fonts,
                        float maxWidth);

}  // namespace sdlplatform
