/*
 * Turns bytes into code points in one forward pass: the lead byte gives the length and the range
 * of the second byte, the inner loop adds six bits per following byte, and a failure costs one
 * replacement character before decoding resumes at the byte that broke the sequence.
 */
#include "platform/sdl/text/Utf8Decoder.h"

namespace sdlplatform {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

DecodedText DecodeUtf8(std::string_view utf8) {
    DecodedText out;
    // A code point takes at least one byte, so the byte count is room enough and the vector does
    // not grow again.
    out.codepoints.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.codepoints.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t value = 0;
        // The allowed range of the second byte excludes overlong forms, surrogates and values past U+10FFFF.
        unsigned char secondMin = 0x80;
        unsigned char secondMax = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            if (lead == 0xE0) secondMin = 0xA0;
            if (lead == 0xED) secondMax = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            if (lead == 0xF0) secondMin = 0x90;
            if (lead == 0xF4) secondMax = 0x8F;
        }
        // Bytes that cannot lead a sequence land here: a stray 0x80 to 0xBF, 0xC0, 0xC1, and 0xF5
        // upwards.
        if (length == 0) {
            out.codepoints.push_back(kReplacementCharacter);
            ++out.invalidSequences;
            ++i;
            continue;
        }
        std::size_t taken = 1;
        bool valid = true;
        for (; taken < length; ++taken) {
            if (i + taken >= n) {
                valid = false;
                break;
            }
            const auto byte = static_cast<unsigned char>(utf8[i + taken]);
            const bool inRange = taken == 1 ? (byte >= secondMin && byte <= secondMax) : IsContinuation(byte);
            if (!inRange) {
                valid = false;
                break;
            }
            // For F0 9F 98 80 the value goes 0, 0x1F, 0x7D8, 0x1F600.
            value = (value << 6) | (byte & 0x3F);
        }
        if (valid) {
            out.codepoints.push_back(value);
        } else {
            out.codepoints.push_back(kReplacementCharacter);
            ++out.invalidSequences;
        }
        // After a failure `taken` stops short of the offending byte, which is then read as a lead:
        // E2 82 41 gives U+FFFD and then 'A'. It is at least 1, so the loop advances.
        i += taken;
    }
    return out;
}

}  // namespace sdlplatform
