/*
 * Turns a request into positioned glyphs, or hands back the cached result of an equal one. Compute
 * decodes the text, settles direction and digits, shapes each paragraph once in ems, chooses a
 * size by breaking lines at candidate sizes, and then walks the chosen lines to place glyphs in
 * pixels. Since shaping does not depend on the size, auto-size repeats only the breaking.
 * Character replacements are one for one and come before shaping, so indices stay those of the
 * decoded text.
 */
#include "platform/sdl/text/TextLayout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/base/Log.h"
#include "platform/sdl/text/LineBreaker.h"
#include "platform/sdl/text/Utf8Decoder.h"

namespace sdlplatform {

namespace {

// In pixels, so that rounding in ems times size does not reject a text that exactly fills its box.
constexpr float kSizeTolerance = 1e-3f;

bool HasRightToLeftLetters(std::span<const char32_t> chars) {
    return std::any_of(chars.begin(), chars.end(), [](char32_t c) {
        // Digits do not count here, Arabic-Indic ones included: their bidi type is a number type,
        // not a letter type.
        const FriBidiCharType type = fribidi_get_bidi_type(c);
        return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
    });
}

bool IsParagraphSeparator(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

enum class Column { Left, Center, Right };
enum class Row { Upper, Middle, Lower };

Column ColumnOf(engine::Alignment alignment) {
    switch (alignment) {
        case engine::Alignment::UpperLeft:
        case engine::Alignment::MiddleLeft:
        case engine::Alignment::LowerLeft:
            return Column::Left;
        case engine::Alignment::UpperRight:
        case engine::Alignment::MiddleRight:
        case engine::Alignment::LowerRight:
            return Column::Right;
        default:
            return Column::Center;
    }
}

Row RowOf(engine::Alignment alignment) {
    switch (alignment) {
        case engine::Alignment::UpperLeft:
        case engine::Alignment::UpperCenter:
        case engine::Alignment::UpperRight:
            return Row::Upper;
        case engine::Alignment::LowerLeft:
        case engine::Alignment::LowerCenter:
        case engine::Alignment::LowerRight:
            return Row::Lower;
        default:
            return Row::Middle;
    }
}

// The text with its invalid bytes written as \xNN, for the log.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        // Works byte by byte, so valid characters beyond ASCII are escaped as well: U+00E9 becomes
        // \xC3\xA9.
        if (byte >= 0x20 && byte < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// Font sizes below one pixel (or not numbers) are laid out at one pixel.
float UsableSize(float size) {
    // Infinity fails the first test and gives 1, while large finite sizes are capped at 2048.
    return std::isfinite(size) && size >= 1.0f ? std::min(size, 2048.0f) : 1.0f;
}

float MaxWidthEm(const TextLayoutRequest& request, float size) {
    if (!request.wrap || request.boxWidth <= 0.0f) return std::numeric_limits<float>::infinity();
    // Line breaking measures in ems: a box of 360 pixels at size 36 is 10 ems wide.
    return request.boxWidth / size;
}

bool Fits(const LineBreaking& lines, const TextLayoutRequest& request, float size) {
    // A cut word counts as not fitting although its pieces are narrow enough, so auto-size goes on
    // to a smaller size that may keep words whole.
    if (lines.cutWord) return false;
    if (request.boxWidth > 0.0f && lines.widest * size > request.boxWidth + kSizeTolerance) return false;
    return request.boxHeight <= 0.0f || lines.height * size <= request.boxHeight + kSizeTolerance;
}

// Rule L2 of the bidi algorithm on the runs of one line: from the highest level down to the lowest
// odd one, reverse every stretch of runs at that level or above.
void ReorderRuns(std::vector<const ShapedRun*>& runs) {
    if (runs.empty()) return;
    std::uint8_t highest = 0;
    // Stays at 255 when no run is right to left; the loop below then does not start and the order
    // is kept.
    std::uint8_t lowestOdd = std::numeric_limits<std::uint8_t>::max();
    for (const ShapedRun* run : runs) {
        highest = std::max(highest, run->level);
        if ((run->level & 1) != 0) lowestOdd = std::min(lowestOdd, run->level);
    }
    // With levels 1, 2, 1, the pass for level 2 reverses the middle run alone and the pass for
    // level 1 reverses all three, so the last run comes first. Glyphs inside a run are already in
    // visual order and are left alone.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i]->level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < runs.size() && runs[end]->level >= level) ++end;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
}

}  // namespace

TextLayout::TextLayout(const FontLibrary& fonts, std::size_t cacheCapacity)
    : fonts_(fonts), shaper_(fonts), cache_(cacheCapacity) {}

std::shared_ptr<const LaidOutText> TextLayout::Layout(const TextLayoutRequest& request) {
    if (auto cached = cache_.Find(request)) return cached;
    // Const because the cache and the callers share this one object.
    auto layout = std::make_shared<const LaidOutText>(Compute(request));
    ++computed_;
    cache_.Store(request, layout);
    return layout;
}

LaidOutText TextLayout::Compute(const TextLayoutRequest& request) {
    LaidOutText out;
    DecodedText decoded = DecodeUtf8(request.text);
    if (decoded.invalidSequences > 0) {
        out.invalidUtf8 = true;
        engine::Log::Warning("TextLayout: " + std::to_string(decoded.invalidSequences) +
                             " invalid UTF-8 sequence(s) shown as U+FFFD in \"" + Printable(request.text) +
                             "\"");
    }
    std::vector<char32_t>& chars = decoded.codepoints;

    const bool setRightToLeft = request.forceShaping || HasRightToLeftLetters(chars);
    for (char32_t& c : chars) {
        if (c == '\t') c = ' ';
        if (setRightToLeft && !request.keepDigits && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
    }
    const ParagraphDirection direction = !setRightToLeft       ? ParagraphDirection::LeftToRight
                                         : request.rightToLeft ? ParagraphDirection::RightToLeft
                                                               : ParagraphDirection::FirstStrong;

    std::vector<ShapedParagraph> paragraphs;
    if (!chars.empty()) {
        std::uint32_t start = 0;
        const auto n = static_cast<std::uint32_t>(chars.size());
        // Goes one step past the end so that the last paragraph is shaped too: "a\n" gives "a" and
        // an empty paragraph. An empty text skips the loop and ends up with no lines.
        for (std::uint32_t i = 0; i <= n; ++i) {
            if (i < n && !IsParagraphSeparator(chars[i])) continue;
            paragraphs.push_back(shaper_.Shape(std::span(chars).subspan(start, i - start), direction, start));
            // Steps over the second half of \r\n, so the pair ends one paragraph and not two; in
            // "ab\r\ncd" the next start is 4.
            if (i < n && chars[i] == '\r' && i + 1 < n && chars[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }

    // The size: as asked, or with auto-size the largest whole size between the bounds that fits.
    auto attempt = [&](float candidate) {
        return BreakLines(paragraphs, fonts_, MaxWidthEm(request, candidate));
    };
    float size = UsableSize(request.fontSize);
    LineBreaking lines;
    if (!request.autoSize) {
        lines = attempt(size);
    } else {
        const float upper = request.fontSizeMax > 0.0f ? UsableSize(request.fontSizeMax) : size;
        // Capped by the upper bound, so the range cannot be inverted when the minimum is the
        // larger of the two.
        const float lower = std::min(UsableSize(request.fontSizeMin), upper);
        size = upper;
        lines = attempt(size);
        if (!Fits(lines, request, size)) {
            // Binary search over the whole sizes below the upper bound; the lower bound when none fits.
            int low = static_cast<int>(std::ceil(lower));
            // Leaves out the upper bound, which was just tried: 36 gives 35, and 20.5 gives 20.
            // With a lower bound of 10 and an upper one of 36, the first size tried here is 22.
            int high = static_cast<int>(std::ceil(upper)) - 1;
            float best = lower;
            while (low <= high) {
                const int middle = low + (high - low) / 2;
                // Halving the range relies on smaller sizes fitting whenever a larger one does.
                if (Fits(attempt(static_cast<float>(middle)), request, static_cast<float>(middle))) {
                    best = static_cast<float>(middle);
                    low = middle + 1;
                } else {
                    high = middle - 1;
                }
            }
            size = best;
            // The search kept only whether a size fitted, and `lines` is still broken for the
            // upper bound, so the text is broken again at the chosen size.
            lines = attempt(size);
        }
    }

    out.fontSize = size;
    // A size of 36.4 gives 36 here, while positions go on using the unrounded size.
    out.pixelSize = static_cast<std::uint16_t>(std::clamp(std::lround(size), 1L, 2048L));
    out.fits = Fits(lines, request, size);
    out.width = lines.widest * size;
    out.height = lines.height * size;

    const Row row = RowOf(request.alignment);
    // A block 40 pixels high in a box of 100 starts at 0, 60 or 30. A block taller than the box
    // gets a negative top in the lower and middle rows and sticks out above.
    float top = row == Row::Upper   ? 0.0f
                : row == Row::Lower ? request.boxHeight - out.height
                                    : (request.boxHeight - out.height) * 0.5f;
    std::vector<const ShapedRun*> runs;
    for (const LineSpan& span : lines.lines) {
        const ShapedParagraph& paragraph = paragraphs[span.paragraph];
        LaidOutLine line;
        line.rightToLeft = paragraph.rightToLeft;
        line.width = span.width * size;
        line.ascent = span.ascent * size;
        line.descent = span.descent * size;
        line.baseline = top + line.ascent;
        Column column = ColumnOf(request.alignment);
        // When both conditions hold the column is still swapped once; a centred column is
        // unaffected.
        if (paragraph.rightToLeft || request.rightToLeft) {
            if (column == Column::Left) {
                column = Column::Right;
            } else if (column == Column::Right) {
                column = Column::Left;
            }
        }
        line.left = column == Column::Left    ? 0.0f
                    : column == Column::Right ? request.boxWidth - line.width
                                              : (request.boxWidth - line.width) * 0.5f;
        line.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());

        runs.clear();
        for (const ShapedRun& run : paragraph.runs) {
            // A run broken across lines is picked for each of them; the cluster test below then
            // takes only the glyphs of this line.
            if (run.end > span.start && run.start < span.end) runs.push_back(&run);
        }
        ReorderRuns(runs);
        float pen = line.left;
        for (const ShapedRun* run : runs) {
            for (const ShapedGlyph& glyph : run->glyphs) {
                // Skipping before the pen moves is what keeps the spaces at a break from taking
                // width.
                if (glyph.cluster < span.start || glyph.cluster >= span.end) continue;
                LaidOutGlyph placed;
                placed.font = run->font;
                placed.glyph = glyph.glyph;
                // Offsets shift this glyph alone and leave the pen where it is. The vertical one
                // is subtracted because it points up while y grows downwards.
                placed.x = pen + glyph.xOffset * size;
                placed.y = line.baseline - glyph.yOffset * size;
                placed.character = paragraph.firstChar + glyph.cluster;
                out.glyphs.push_back(placed);
                pen += glyph.advance * size;
            }
        }
        line.glyphCount = static_cast<std::uint32_t>(out.glyphs.size()) - line.firstGlyph;
        out.lines.push_back(line);
        // This height includes the line gap, which therefore falls below the line's descent.
        top += span.Height() * size;
    }
    return out;
}

}  // namespace sdlplatform
