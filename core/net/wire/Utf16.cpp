/*
 * Converts text between UTF-8 and UTF-16 little-endian by way of code points. Measuring and
 * writing UTF-16 share one decoder, ForEachCodePoint, so the size reported for a text is exactly
 * what the writer stores, replacements included. Callers measure first, provide that much room,
 * then write, because the writer checks no bounds. The opposite direction appends to a string and
 * reports whether the input was well formed.
 */
#include "core/net/wire/Utf16.h"

namespace wire {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Calls emit(codePoint) for each code point of utf8, U+FFFD for each maximal ill-formed subsequence.
template <typename Emit>
void ForEachCodePoint(std::string_view utf8, Emit&& emit) {
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            emit(char32_t{lead});
            ++i;
            continue;
        }
        // The lead byte fixes the sequence length and the allowed range of the second byte, which
        // excludes overlong forms, surrogates and values above U+10FFFF.
        std::size_t length = 0;
        char32_t cp = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // Stray continuation bytes, 0xC0, 0xC1 and bytes above 0xF4 cannot start a sequence,
            // so each is replaced alone.
            emit(kReplacement);
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool complete = true;
        for (std::size_t k = 1; k < length; ++k, ++next) {
            // The 0 only avoids reading past the end; the test below rejects a missing byte by
            // position.
            const auto byte = next < n ? static_cast<std::uint8_t>(utf8[next]) : std::uint8_t{0};
            if (next >= n || byte < low || byte > high) {
                complete = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (byte & 0x3F);
            // The narrowed range applies to the second byte only; later ones may be any
            // continuation byte.
            low = 0x80;
            high = 0xBF;
        }
        // On failure the offending byte is not consumed: it may start the next sequence.
        emit(complete ? cp : kReplacement);
        // next is at least i + 1, so the loop advances even on failure. E2 82 41 gives one U+FFFD,
        // then decodes 41 as "A".
        i = next;
    }
}

std::uint8_t* StoreUnit(std::uint8_t* out, char32_t unit) {
    out[0] = static_cast<std::uint8_t>(unit & 0xFF);
    out[1] = static_cast<std::uint8_t>((unit >> 8) & 0xFF);
    return out + 2;
}

// Picks the shortest form by size, so U+20AC becomes E2 82 AC. There is no check for surrogates or
// values above U+10FFFF: the caller replaces lone surrogates, and a pair cannot exceed that limit.
void AppendCodePointAsUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsHighSurrogate(std::uint16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(std::uint16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::size_t Utf16LeSizeOfUtf8(std::string_view utf8) {
    std::size_t size = 0;
    ForEachCodePoint(utf8, [&](char32_t cp) { size += cp < 0x10000 ? 2 : 4; });
    return size;
}

void WriteUtf8AsUtf16Le(std::string_view utf8, std::uint8_t* out) {
    ForEachCodePoint(utf8, [&](char32_t cp) {
        if (cp < 0x10000) {
            out = StoreUnit(out, cp);
        } else {
            // The 20 bits left after the subtraction are split in two: U+1F600 leaves 0xF600,
            // giving units D83D and DE00, stored as 3D D8 00 DE.
            const char32_t offset = cp - 0x10000;
            out = StoreUnit(out, 0xD800 + (offset >> 10));
            out = StoreUnit(out, 0xDC00 + (offset & 0x3FF));
        }
    });
}

bool AppendUtf16LeAsUtf8(std::span<const std::uint8_t> utf16le, std::string& out) {
    bool wellFormed = utf16le.size() % 2 == 0;
    // One unit needs at most three UTF-8 bytes, and a pair needs four for two units, so whole
    // units never outgrow this: 10 bytes of input reserve 15.
    out.reserve(out.size() + utf16le.size() / 2 * 3);
    const std::size_t units = utf16le.size() / 2;
    const auto unitAt = [&](std::size_t index) {
        return static_cast<std::uint16_t>(utf16le[2 * index] | (utf16le[2 * index + 1] << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint16_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(unitAt(i + 1))) {
            // Advancing i consumes the low half, which would otherwise be seen again as a lone
            // surrogate.
            const std::uint16_t lowUnit = unitAt(++i);
            AppendCodePointAsUtf8(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (lowUnit - 0xDC00), out);
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // Only this unit is replaced; the next is judged on its own, so D83D 0041 gives U+FFFD
            // and "A".
            AppendCodePointAsUtf8(kReplacement, out);
            wellFormed = false;
        } else {
            AppendCodePointAsUtf8(unit, out);
        }
    }
    if (utf16le.size() % 2 != 0) AppendCodePointAsUtf8(kReplacement, out);
    return wellFormed;
}

}  // namespace wire
