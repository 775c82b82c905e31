/*
 * Turns the characters of one paragraph into glyphs with FriBidi and HarfBuzz. Shape works out a
 * bidi level, a script and a font for each character, cuts the paragraph into runs over which all
 * three stay the same, and passes each run to ShapeRun. That fills in the run's glyphs and adds
 * their advances to the paragraph's per-character tables, which must therefore be sized first. One
 * HarfBuzz buffer is reused for all runs, so calls on the same shaper must not overlap.
 */
#include "platform/sdl/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <vector>

namespace sdlplatform {

namespace {

// Characters that fail this test cannot choose a script for themselves; Shape lends them a
// neighbour's.
bool IsRealScript(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

// Characters that belong to the character before them: marks, joiners, variation selectors,
// emoji modifiers and tags, the keycap.
bool ContinuesCluster(char32_t c, hb_unicode_funcs_t* unicode) {
    if (c == 0x200C || c == 0x200D || c == 0x20E3) return true;
    if ((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) return true;
    if ((c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F)) return true;
    const hb_unicode_general_category_t category = hb_unicode_general_category(unicode, c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Pictographs, flags, and any character asking for emoji presentation (followed by U+FE0F).
bool IsEmoji(char32_t c, char32_t next) {
    if (next == 0xFE0F) return true;
    return (c >= 0x1F000 && c <= 0x1FAFF);
}

bool IsNumberType(FriBidiCharType type) {
    // European digits are EN and Arabic-Indic ones AN, so signs are handled alike in either digit
    // style.
    return type == FRIBIDI_TYPE_EN || type == FRIBIDI_TYPE_AN;
}

// A sign written right before a number is part of it: "-3" must read "-3" inside a right-to-left
// line too, where the bidi algorithm would leave the sign at the paragraph's level and show it
// after the digits. The sign takes the number's level, so both are laid out as one left-to-right
// run. A sign between two numbers ("3-5") is left to the algorithm.
void KeepSignsWithTheirNumbers(std::span<const char32_t> chars, const std::vector<FriBidiCharType>& types,
                               std::vector<FriBidiLevel>& levels) {
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c != U'-' && c != U'+' && c != 0x2212) continue;
        if (!IsNumberType(types[i + 1]) || (i > 0 && IsNumberType(types[i - 1]))) continue;
        // For "-3" in a right-to-left paragraph the levels are 1 and 2, and the sign is raised to
        // 2. In a left-to-right one with European digits both are 0 and nothing changes.
        if (levels[i] < levels[i + 1]) levels[i] = levels[i + 1];
    }
}

}  // namespace

TextShaper::TextShaper(const FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() {
    hb_buffer_destroy(buffer_);
}

ShapedParagraph TextShaper::Shape(std::span<const char32_t> chars, ParagraphDirection direction,
                                  std::uint32_t firstChar) {
    ShapedParagraph paragraph;
    paragraph.firstChar = firstChar;
    paragraph.chars.assign(chars.begin(), chars.end());
    const auto n = static_cast<std::uint32_t>(chars.size());
    paragraph.advance.assign(n, 0.0f);
    paragraph.clusterStart.assign(n, 0);
    paragraph.rightToLeft = direction == ParagraphDirection::RightToLeft;
    // With FirstStrong, an empty paragraph has no letter to take a direction from and stays left
    // to right.
    if (n == 0) return paragraph;

    std::vector<FriBidiChar> codes(chars.begin(), chars.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    fribidi_get_bidi_types(codes.data(), static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(codes.data(), static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    FriBidiParType base = direction == ParagraphDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                          : direction == ParagraphDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                         : FRIBIDI_PAR_ON;
    // Zero means failure, since a successful call returns the highest level plus one. The call
    // also replaces `base` with the direction it settled on, which is how FirstStrong becomes a
    // definite direction.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n),
                                            &base, levels.data()) == 0) {
        // Out of memory inside FriBidi: keep the characters in logical order at the paragraph's level.
        levels.assign(n, base == FRIBIDI_PAR_RTL ? 1 : 0);
    }
    paragraph.rightToLeft = base == FRIBIDI_PAR_RTL;
    // Has to follow the level resolution and precede the cutting into runs, which compares levels.
    KeepSignsWithTheirNumbers(chars, types, levels);

    // Scripts, with common and inherited characters taking the script of their neighbours.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(n);
    hb_script_t last = HB_SCRIPT_INVALID;
    // Going forward, a space or digit takes the script before it and so does not split a run by
    // itself. Characters ahead of the first real script are left for the backward pass.
    for (std::uint32_t i = 0; i < n; ++i) {
        scripts[i] = hb_unicode_script(unicode, chars[i]);
        if (IsRealScript(scripts[i])) {
            last = scripts[i];
        } else if (last != HB_SCRIPT_INVALID) {
            scripts[i] = last;
        }
    }
    // Only leading characters still lack a script here. They take the first real one after them,
    // or Latin when the text has none, as in "123".
    hb_script_t next = HB_SCRIPT_LATIN;
    for (std::uint32_t i = n; i-- > 0;) {
        if (IsRealScript(scripts[i])) {
            next = scripts[i];
        } else {
            scripts[i] = next;
        }
    }

    std::vector<std::uint16_t> fontOf(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const char32_t c = chars[i];
        // Sharing the font of the character before it keeps a mark or joiner from being split off
        // by a font change. One that opens the paragraph has nothing before it and picks its own
        // font.
        if (i > 0 && ContinuesCluster(c, unicode)) {
            fontOf[i] = fontOf[i - 1];
            continue;
        }
        const char32_t following = i + 1 < n ? chars[i + 1] : 0;
        // The emoji test wins over the script. Digits and spaces after Arabic letters were given
        // the Arabic script above, so they ask for the Arabic font as well.
        const FontRole role = IsEmoji(c, following)            ? FontRole::Emoji
                              : scripts[i] == HB_SCRIPT_ARABIC ? FontRole::Arabic
                                                               : FontRole::Text;
        fontOf[i] = fonts_.PickFont(c, role);
    }

    std::uint32_t start = 0;
    for (std::uint32_t i = 1; i <= n; ++i) {
        // Levels 1, 1, 2, 2, 1 with one font and script give the runs [0, 2), [2, 4) and [4, 5).
        // The extra step at n closes the last run.
        if (i < n && levels[i] == levels[start] && fontOf[i] == fontOf[start] && scripts[i] == scripts[start])
            continue;
        ShapedRun run;
        run.start = start;
        run.end = i;
        run.level = static_cast<std::uint8_t>(levels[start]);
        run.font = fontOf[start];
        ShapeRun(paragraph, codes, run, static_cast<unsigned>(scripts[start]));
        paragraph.runs.push_back(std::move(run));
        start = i;
    }
    return paragraph;
}

void TextShaper::ShapeRun(ShapedParagraph& paragraph, std::span<const std::uint32_t> codes, ShapedRun& run,
                          unsigned script) {
    static const hb_language_t arabic = hb_language_from_string("ar", -1);
    static const hb_language_t english = hb_language_from_string("en", -1);
    const Font& font = fonts_.GetFont(run.font);
    const auto n = static_cast<unsigned>(paragraph.chars.size());

    hb_buffer_clear_contents(buffer_);
    // The paragraph around the run is context for shaping (joining across runs).
    hb_buffer_add_utf32(buffer_, codes.data(), static_cast<int>(n), run.start,
                        static_cast<int>(run.end - run.start));
    unsigned flags = HB_BUFFER_FLAG_DEFAULT;
    if (run.start == 0) flags |= HB_BUFFER_FLAG_BOT;
    if (run.end == n) flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>(flags));
    hb_buffer_set_direction(buffer_, (run.level & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, static_cast<hb_script_t>(script));
    hb_buffer_set_language(buffer_, script == HB_SCRIPT_ARABIC ? arabic : english);
    hb_shape(font.Shaper(), buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    const float perEm = 1.0f / static_cast<float>(font.UnitsPerEm());
    run.glyphs.resize(count);
    for (unsigned g = 0; g < count; ++g) {
        ShapedGlyph& glyph = run.glyphs[g];
        glyph.glyph = infos[g].codepoint;
        // HarfBuzz counts clusters from the start of the whole array it was given, so they index
        // the paragraph directly and not the run.
        glyph.cluster = infos[g].cluster;
        // Font units become ems: 512 units in a font of 1024 per em are 0.5 em, or 16 pixels at
        // size 32.
        glyph.advance = static_cast<float>(positions[g].x_advance) * perEm;
        glyph.xOffset = static_cast<float>(positions[g].x_offset) * perEm;
        glyph.yOffset = static_cast<float>(positions[g].y_offset) * perEm;
        // Summed because one cluster may produce several glyphs. When two characters form one
        // ligature, the second keeps an advance of 0 and no cluster start, so a line is not cut
        // between them.
        paragraph.advance[glyph.cluster] += glyph.advance;
        paragraph.clusterStart[glyph.cluster] = 1;
    }
}

}  // namespace sdlplatform
