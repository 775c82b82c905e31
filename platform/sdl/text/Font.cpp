/*
 * Opens one font face twice, in FreeType for drawing and in HarfBuzz for shaping, and turns its
 * line metrics from font units into ems. Load does the whole setup and hands out a font only when
 * both libraries took the file; FitLineExtentsTo can then narrow the metrics, measuring ink
 * through GlyphFor. The FreeType library passed to Load must outlive the font, because the
 * destructor gives the face back to it.
 */
#include "platform/sdl/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cstdlib>

namespace sdlplatform {

namespace {

// The largest strike, so that scaling to UI sizes mostly shrinks (and stays sharp).
int PickStrike(FT_Face face) {
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        if (face->available_sizes[i].y_ppem > face->available_sizes[best].y_ppem) best = i;
    }
    return best;
}

}  // namespace

std::unique_ptr<Font> Font::Load(FT_LibraryRec_* library, const std::string& family, const std::string& file,
                                 int faceIndex, std::string& error) {
    std::unique_ptr<Font> font(new Font());
    font->family_ = family;
    if (FT_New_Face(library, file.c_str(), faceIndex, &font->face_) != 0) {
        // A null face_ keeps the destructor from releasing a face that was not opened. The later
        // early returns lean on the same null checks to free just what exists.
        font->face_ = nullptr;
        error = "FreeType cannot open the font of family \"" + family + "\"";
        return nullptr;
    }
    FT_Face face = font->face_;
    if (!FT_IS_SCALABLE(face) && FT_HAS_FIXED_SIZES(face)) {
        const int strike = PickStrike(face);
        if (FT_Select_Size(face, strike) != 0) {
            error = "FreeType cannot select a bitmap size of the font \"" + family + "\"";
            return nullptr;
        }
        // y_ppem is in 26.6 fixed point, so adding 32 and shifting by 6 rounds to whole pixels:
        // 6976 gives 109.
        font->strikePixels_ = static_cast<int>((face->available_sizes[strike].y_ppem + 32) >> 6);
    }

    font->blob_ = hb_blob_create_from_file_or_fail(file.c_str());
    if (font->blob_ == nullptr) {
        error = "HarfBuzz cannot read the font of family \"" + family + "\"";
        return nullptr;
    }
    font->hbFace_ = hb_face_create(font->blob_, static_cast<unsigned>(faceIndex));
    font->font_ = hb_font_create(font->hbFace_);
    font->unitsPerEm_ = hb_face_get_upem(font->hbFace_);
    if (font->unitsPerEm_ == 0) font->unitsPerEm_ = 1000;
    const int scale = static_cast<int>(font->unitsPerEm_);
    // With the scale equal to the units per em, HarfBuzz answers in font units, and dividing by
    // unitsPerEm_ yields ems.
    hb_font_set_scale(font->font_, scale, scale);

    hb_font_extents_t extents{};
    // Without horizontal extents the defaults from the class stay: 0.8 up, 0.2 down and no gap.
    if (hb_font_get_h_extents(font->font_, &extents)) {
        const float perEm = 1.0f / static_cast<float>(font->unitsPerEm_);
        font->ascender_ = static_cast<float>(extents.ascender) * perEm;
        font->descender_ = static_cast<float>(std::abs(extents.descender)) * perEm;
        font->lineGap_ = static_cast<float>(extents.line_gap) * perEm;
    }
    return font;
}

Font::~Font() {
    if (font_ != nullptr) hb_font_destroy(font_);
    if (hbFace_ != nullptr) hb_face_destroy(hbFace_);
    if (blob_ != nullptr) hb_blob_destroy(blob_);
    if (face_ != nullptr) FT_Done_Face(face_);
}

std::uint32_t Font::GlyphFor(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(font_, codepoint, &glyph)) return 0;
    return glyph;
}

void Font::FitLineExtentsTo(std::u32string_view letters) {
    const float perEm = 1.0f / static_cast<float>(unitsPerEm_);
    float ascent = 0.0f, descent = 0.0f;
    for (char32_t letter : letters) {
        hb_glyph_extents_t ink{};
        const std::uint32_t glyph = GlyphFor(letter);
        if (glyph == 0 || !hb_font_get_glyph_extents(font_, glyph, &ink)) continue;
        ascent = std::max(ascent, static_cast<float>(ink.y_bearing) * perEm);
        // Glyph heights normally run downwards as negative numbers: a bearing of 500 and a height
        // of -700 put the bottom at -200, a descent of 0.2 em at 1000 units per em.
        descent = std::max(descent, static_cast<float>(-(ink.y_bearing + ink.height)) * perEm);
    }
    if (ascent <= 0.0f) return;  // none of the letters: keep the font's own
    ascender_ = std::min(ascender_, ascent);
    descender_ = std::min(descender_, descent);
}

}  // namespace sdlplatform
