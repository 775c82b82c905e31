/*
 * Checks UTF-8 strictly, one sequence at a time, and builds splitting and counting on that check.
 * Both walk the text through AnyUtf8Character, which steps over a single byte wherever the check
 * returns 0.
 */
#include "engine/ui/Utf8Text.h"

#include <cstdint>

namespace engine {

// Reads the lead byte unchecked, so `i` must be below the size of `s`.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond Unicode are invalid.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::vector<std::string> SplitUtf8Characters(std::string_view utf8) {
    std::vector<std::string> characters;
    AnyUtf8Character(utf8, [&](std::string_view character) {
        characters.emplace_back(character);
        // Returning false keeps the walk going to the end; true would stop it at this character.
        return false;
    });
    return characters;
}

// Counts code points, so a letter followed by a combining accent counts as two.
std::size_t CountUtf8Characters(std::string_view utf8) {
    std::size_t count = 0;
    AnyUtf8Character(utf8, [&](std::string_view) {
        ++count;
        return false;
    });
    return count;
}

}  // namespace engine
