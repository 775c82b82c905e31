/*
 * Fills lines greedily: a word joins the current line if it and the spaces before it still fit,
 * otherwise the line is finished and the word opens the next one. Breaks are chosen from
 * characters, advances and cluster starts alone, so one shaping can be broken again at any width.
 * A line enters the totals through FinishLine, which must be called only once its span and width
 * are final.
 */
#include "platform/sdl/text/LineBreaker.h"

#include <algorithm>

namespace sdlplatform {

namespace {

// Rounding of the em sums must not push a line that fits exactly onto the next one.
constexpr float kWidthTolerance = 1e-4f;

void AddMetrics(LineSpan& line, const Font& font) {
    line.ascent = std::max(line.ascent, font.Ascender());
    line.descent = std::max(line.descent, font.Descender());
    line.lineGap = std::max(line.lineGap, font.LineGap());
}

void FinishLine(const ShapedParagraph& paragraph, const FontLibrary& fonts, LineSpan line,
                LineBreaking& out) {
    // The primary font counts even where no run uses it, so an empty line still has height.
    AddMetrics(line, fonts.GetFont(fonts.PrimaryFont()));
    for (const ShapedRun& run : paragraph.runs) {
        if (run.end > line.start && run.start < line.end) AddMetrics(line, fonts.GetFont(run.font));
    }
    out.widest = std::max(out.widest, line.width);
    out.height += line.Height();
    out.lines.push_back(line);
}

}  // namespace

bool IsBreakingSpace(char32_t c) {
    // U+2007 falls in the gap between the two ranges and U+00A0 is absent: both are no-break
    // spaces, so the text around them stays together.
    return c == 0x20 || c == 0x09 || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
           (c >= 0x2008 && c <= 0x200A) || c == 0x205F || c == 0x3000;
}

LineBreaking BreakLines(const std::vector<ShapedParagraph>& paragraphs, const FontLibrary& fonts,
                        float maxWidth) {
    LineBreaking out;
    const float limit = maxWidth + kWidthTolerance;
    for (std::uint32_t p = 0; p < paragraphs.size(); ++p) {
        const ShapedParagraph& paragraph = paragraphs[p];
        const auto n = static_cast<std::uint32_t>(paragraph.chars.size());
        LineSpan line;
        line.paragraph = p;
        bool lineHasWord = false;
        float pendingSpaces = 0.0f;

        // Puts the word [start, end) at the start of `line`, cutting it when it alone is too wide.
        auto beginLineWith = [&](std::uint32_t start, std::uint32_t end, float width) {
            line.start = start;
            line.end = end;
            line.width = width;
            lineHasWord = true;
            if (width <= limit) return;
            out.cutWord = true;
            std::uint32_t pieceStart = start;
            float pieceWidth = 0.0f;
            for (std::uint32_t c = start; c < end; ++c) {
                // A piece takes at least one cluster, however wide, so cutting moves forward. With
                // a limit of 2 and clusters of 0.8, the third would make 2.4, so the piece ends
                // after two.
                if (paragraph.clusterStart[c] != 0 && c > pieceStart &&
                    pieceWidth + paragraph.advance[c] > limit) {
                    line.start = pieceStart;
                    line.end = c;
                    line.width = pieceWidth;
                    FinishLine(paragraph, fonts, line, out);
                    line = LineSpan{};
                    line.paragraph = p;
                    pieceStart = c;
                    pieceWidth = 0.0f;
                }
                pieceWidth += paragraph.advance[c];
            }
            // The last piece is left open rather than finished, so following words may still join
            // it.
            line.start = pieceStart;
            line.end = end;
            line.width = pieceWidth;
        };

        std::uint32_t i = 0;
        while (i < n) {
            std::uint32_t wordEnd = i;
            float wordWidth = 0.0f;
            while (wordEnd < n && !IsBreakingSpace(paragraph.chars[wordEnd]))
                wordWidth += paragraph.advance[wordEnd++];
            std::uint32_t spacesEnd = wordEnd;
            float spacesWidth = 0.0f;
            while (spacesEnd < n && IsBreakingSpace(paragraph.chars[spacesEnd]))
                spacesWidth += paragraph.advance[spacesEnd++];

            // Spaces that open a paragraph come through here as an empty word of width 0; their
            // own width then stays pending and indents the next word.
            if (!lineHasWord) {
                beginLineWith(i, wordEnd, wordWidth);
            } else if (line.width + pendingSpaces + wordWidth <= limit) {
                line.width += pendingSpaces + wordWidth;
                line.end = wordEnd;
            } else {
                FinishLine(paragraph, fonts, line, out);
                line = LineSpan{};
                line.paragraph = p;
                beginLineWith(i, wordEnd, wordWidth);
            }
            // Held back until another word joins the line; at a break or at the paragraph's end it
            // is dropped.
            pendingSpaces = spacesWidth;
            i = spacesEnd;
        }
        // Reached for an empty paragraph too, which gives a blank line.
        FinishLine(paragraph, fonts, line, out);
    }
    return out;
}

}  // namespace sdlplatform
