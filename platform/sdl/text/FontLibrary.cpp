/*
 * Finds font files through fontconfig, loads one font per role and answers which font should draw
 * a character. Open drives it all: LoadRole walks a role's families, FindFile turns each into a
 * file and face index, and the loaded fonts land in fonts_. Everything else refers to fonts by
 * their index in that list, so it must not be reordered once roles are assigned. From the role
 * indices Open builds one search order per role, which PickFont then scans for each character.
 */
#include "platform/sdl/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace sdlplatform {

namespace {

// The Arabic letters that reach highest (alef with madda or hamza, lam, kaf, ta) and lowest (the
// tails of ya, jim, ain, qaf, nun, mim, ra, sin, sad and alef with hamza below), and the digits.
constexpr std::u32string_view kArabicLineLetters =
    U"\u0622\u0623\u0625\u0627\u0644\u0643\u0637\u0638\u064A\u0649\u062C\u062D\u062E\u0639"
    U"\u063A\u0642\u0646\u0645\u0648\u0631\u0632\u0633\u0634\u0635\u0636\u0660\u0661\u0662"
    U"\u0663\u0664\u0665\u0666\u0667\u0668\u0669";

// Ignores case for ASCII letters; names of different length never match. The casts matter because
// tolower is undefined for negative char values.
bool SameFamily(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string JoinFamilies(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    for (const auto* list : {&a, &b}) {
        for (const std::string& family : *list) {
            if (!out.empty()) out += ", ";
            out += family;
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::Open(const FontFamilies& families, std::string& error) {
    std::unique_ptr<FontLibrary> library(new FontLibrary());
    library->config_ = FcInitLoadConfigAndFonts();
    if (library->config_ == nullptr) {
        error = "FontLibrary: fontconfig could not load its configuration";
        engine::Log::Error(error);
        return nullptr;
    }
    if (FT_Init_FreeType(&library->freetype_) != 0) {
        library->freetype_ = nullptr;
        error = "FontLibrary: FreeType could not start";
        engine::Log::Error(error);
        return nullptr;
    }
    // Both roles are loaded before the test, so a missing text family does not stop the fallback
    // from loading, and either one alone is enough to go on.
    const bool text = library->LoadRole(FontRole::Text, families.text);
    const bool fallback = library->LoadRole(FontRole::Fallback, families.fallback);
    if (!text && !fallback) {
        error = "FontLibrary: no font found for any of the families " +
                JoinFamilies(families.text, families.fallback);
        engine::Log::Error(error);
        return nullptr;
    }
    // The line metrics are narrowed only when the Arabic role has a font of its own. If it shares
    // one with text or fallback, fitting it to Arabic letters would change the line height of
    // those roles too.
    if (!library->LoadRole(FontRole::Arabic, families.arabic)) {
        engine::Log::Warning("FontLibrary: no Arabic font family found; Arabic letters use the other fonts");
    } else if (const int arabic = library->FontOf(FontRole::Arabic);
               arabic != library->FontOf(FontRole::Text) && arabic != library->FontOf(FontRole::Fallback)) {
        // Arabic fonts keep room above and below for stacked marks, about half as tall again as a
        // Latin line; fitted to a box, every Arabic label would come out smaller than its English one.
        // Its lines reach as far as its tallest and deepest letters.
        library->fonts_[static_cast<std::size_t>(arabic)]->FitLineExtentsTo(kArabicLineLetters);
    }
    if (!library->LoadRole(FontRole::Emoji, families.emoji)) {
        engine::Log::Warning("FontLibrary: no emoji font family found; emoji use the other fonts");
    }

    // The fallback orders, as described in the header, without missing or repeated fonts.
    auto build = [&](FontRole role, std::initializer_list<FontRole> roles) {
        // order_ and roleFont_ are indexed by the enum value, so a new FontRole needs both arrays
        // to grow beyond 4.
        auto& order = library->order_[static_cast<std::size_t>(role)];
        for (FontRole r : roles) {
            const int font = library->FontOf(r);
            if (font < 0) continue;
            const auto index = static_cast<std::uint16_t>(font);
            if (std::find(order.begin(), order.end(), index) == order.end()) order.push_back(index);
        }
    };
    // With text as font 0, Arabic as 1, emoji as 2 and no fallback, the text order becomes 0, 1, 2
    // and the Arabic order 1, 0, 2. Each list names all four roles, so no order is empty once text
    // or fallback has loaded.
    build(FontRole::Text, {FontRole::Text, FontRole::Fallback, FontRole::Arabic, FontRole::Emoji});
    build(FontRole::Fallback, {FontRole::Fallback, FontRole::Text, FontRole::Arabic, FontRole::Emoji});
    build(FontRole::Arabic, {FontRole::Arabic, FontRole::Fallback, FontRole::Text, FontRole::Emoji});
    build(FontRole::Emoji, {FontRole::Emoji, FontRole::Text, FontRole::Fallback, FontRole::Arabic});
    return library;
}

FontLibrary::~FontLibrary() {
    // Members are destroyed only after this body has run, so without the explicit clear the faces
    // would outlive freetype_.
    fonts_.clear();  // the faces go before their FreeType library
    if (freetype_ != nullptr) FT_Done_FreeType(freetype_);
    if (config_ != nullptr) FcConfigDestroy(config_);
}

bool FontLibrary::LoadRole(FontRole role, const std::vector<std::string>& families) {
    for (const std::string& family : families) {
        int faceIndex = 0;
        const std::string file = FindFile(family, faceIndex);
        if (file.empty()) {
            engine::Log::Warning("FontLibrary: font family \"" + family + "\" not found");
            continue;
        }
        // One file can hold several faces, so the index is part of the identity. When two roles
        // resolve to the same face, the second takes over the existing index and no second copy is
        // loaded.
        const std::string id = file + "#" + std::to_string(faceIndex);
        const auto known = std::find(fontFiles_.begin(), fontFiles_.end(), id);
        if (known != fontFiles_.end()) {
            roleFont_[static_cast<std::size_t>(role)] = static_cast<int>(known - fontFiles_.begin());
            return true;
        }
        std::string error;
        std::unique_ptr<Font> font = Font::Load(freetype_, family, file, faceIndex, error);
        if (font == nullptr) {
            engine::Log::Warning("FontLibrary: " + error);
            continue;
        }
        // The size before the push is the index the new font will get. fonts_ and fontFiles_ grow
        // together, since a position found in one is used in the other.
        roleFont_[static_cast<std::size_t>(role)] = static_cast<int>(fonts_.size());
        fonts_.push_back(std::move(font));
        fontFiles_.push_back(id);
        return true;
    }
    return false;
}

std::string FontLibrary::FindFile(const std::string& family, int& faceIndex) const {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig expects these two substitutions, the configuration's rules and then the defaults,
    // before a match is requested.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return {};

    std::string file;
    bool sameFamily = false;
    FcChar8* value = nullptr;
    // A font can carry several family names, for instance in different languages, so each is
    // compared and one equal name is enough. A substitute font has none and leaves the file empty.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (SameFamily(reinterpret_cast<const char*>(value), family)) sameFamily = true;
    }
    int index = 0;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        // The string belongs to match, so it is copied before the pattern is destroyed.
        file = reinterpret_cast<const char*>(value);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    FcPatternDestroy(match);
    faceIndex = index;
    return file;
}

std::uint16_t FontLibrary::PickFont(char32_t codepoint, FontRole role) const {
    const auto& order = order_[static_cast<std::size_t>(role)];
    for (std::uint16_t font : order) {
        if (fonts_[font]->Covers(codepoint)) return font;
    }
    // The caller still gets a valid index here; that font has no glyph for the character, so
    // GlyphFor gives 0, the missing glyph.
    return order.front();
}

}  // namespace sdlplatform
