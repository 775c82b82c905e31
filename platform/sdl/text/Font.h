#pragma once
// One loaded font face: its FreeType face (rasterising) and its HarfBuzz font (shaping), with the
// vertical metrics the layout uses. Shaping runs at the font's own units per em, so one shaped result
// serves every size: the layout multiplies ems by the font size.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace sdlplatform {

class Font {
public:
    // Loads face `faceIndex` of `file`; null, with `error` set, when FreeType or HarfBuzz refuse it.
    static std::unique_ptr<Font> Load(FT_LibraryRec_* library, const std::string& family,
                                      const std::string& file, int faceIndex, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Family() const { return family_; }
    // The font's glyph for a code point; 0 when it has none.
    std::uint32_t GlyphFor(char32_t codepoint) const;
    bool Covers(char32_t codepoint) const { return GlyphFor(codepoint) != 0; }

    unsigned UnitsPerEm() const { return unitsPerEm_; }
    // In ems, both positive: above and below the baseline, and the extra gap between lines.
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }
    float LineGap() const { return lineGap_; }
    // Narrows the ascender and descender to the ink of `letters` (never beyond the font's own): a
    // font that keeps room for rare stacks of marks sets its lines only as tall as its letters reach.
    void FitLineExtentsTo(std::u32string_view letters);

    // A font of fixed-size colour bitmaps (the emoji font): its glyphs come at the strike's size and
    // are scaled to the wanted one.
    bool IsColourBitmap() const { return strikePixels_ > 0; }
    int StrikePixels() const { return strikePixels_; }

    FT_FaceRec_* Face() const { return face_; }
    hb_font_t* Shaper() const { return font_; }

private:
    Font() = default;

    std::string family_;
    FT_FaceRec_* face_ = nullptr;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* font_ = nullptr;
    unsigned unitsPerEm_ = 1000;
    float ascender_ = 0.8f;
    float descender_ = 0.2f;
    float lineGap_ = 0.0f;
    int strikePixels_ = 0;
};

}  // namespace sdlplatform
