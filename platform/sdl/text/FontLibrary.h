#pragma once
// The fonts of the game's texts, found through fontconfig by family name and loaded once.
//
// Each kind of character has a list of families, tried in order; the first family installed serves
// that kind. A family is "installed" only when fontconfig matches that very family (fontconfig
// answers every request with some font, so a substitute is not taken for the family asked for).
// Per character the layout then takes the first loaded font that has a glyph for it:
//   Arabic script: the Arabic font, then the fallback font, then the text font;
//   emoji:         the emoji font (colour bitmaps), then the text font, then the fallback font;
//   anything else: the text font, then the fallback font, then the Arabic and emoji fonts.
// A character no font covers shows the first font's missing-glyph box.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/text/Font.h"

struct _FcConfig;

namespace sdlplatform {

enum class FontRole : std::uint8_t { Text, Arabic, Emoji, Fallback };

struct FontFamilies {
    std::vector<std::string> text{"Noto Sans"};
    std::vector<std::string> arabic{"Noto Sans Arabic", "Noto Naskh Arabic"};
    std::vector<std::string> emoji{"Noto Color Emoji"};
    std::vector<std::string> fallback{"DejaVu Sans"};
};

class FontLibrary {
public:
    // Finds and loads the families. Missing families are logged as warnings and the next one is
    // tried. Fails (null, `error` set and logged) only when neither a text nor a fallback family is
    // installed, since then nothing could be drawn.
    static std::unique_ptr<FontLibrary> Open(const FontFamilies& families, std::string& error);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    std::size_t FontCount() const { return fonts_.size(); }
    const Font& GetFont(std::uint16_t index) const { return *fonts_[index]; }
    // The font serving a role, or -1 when none of its families is installed.
    int FontOf(FontRole role) const { return roleFont_[static_cast<std::size_t>(role)]; }
    // The font whose metrics every line has at least (the text font, else the fallback font).
    std::uint16_t PrimaryFont() const { return order_[static_cast<std::size_t>(FontRole::Text)].front(); }
    // The first font, in the order of `role`, that has a glyph for `codepoint` (the order's first
    // font when none has).
    std::uint16_t PickFont(char32_t codepoint, FontRole role) const;

    FT_LibraryRec_* FreeType() const { return freetype_; }

private:
    FontLibrary() = default;
    bool LoadRole(FontRole role, const std::vector<std::string>& families);
    std::string FindFile(const std::string& family, int& faceIndex) const;

    _FcConfig* config_ = nullptr;
    FT_LibraryRec_* freetype_ = nullptr;
    std::vector<std::unique_ptr<Font>> fonts_;
    std::vector<std::string> fontFiles_;  // file and face of each font, so one file loads once
    int roleFont_[4] = {-1, -1, -1, -1};
    std::vector<std::uint16_t> order_[4];
};

}  // namespace sdlplatform
