/*
 * Walks the bytes one sequence at a time: the lead byte gives the length, the following bytes add
 * six bits each, and the finished code point is range-checked. Empty text is valid.
 */
#include "engine/services/Utf8.h"

#include <cstdint>

namespace engine {

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        size_t length;
        std::uint32_t code;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Text cut off inside a sequence fails here, before the loop could read past its end.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // For C3 A9, 3 shifted by six is 192, plus 0x29 gives 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 decodes to 0, below 0x80) and surrogates (ED A0 80 gives
        // 0xD800).
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace engine
