#pragma once
// Conversions between the UTF-8 text the program holds and the UTF-16 little-endian text on the wire.
// Neither direction fails: malformed input becomes U+FFFD.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wire {

// Malformed UTF-8 (stray continuation bytes, overlong forms, surrogates, truncated sequences) is
// replaced by one U+FFFD per maximal ill-formed subsequence.
std::size_t Utf16LeSizeOfUtf8(std::string_view utf8);
// Writes Utf16LeSizeOfUtf8(utf8) bytes at out.
void WriteUtf8AsUtf16Le(std::string_view utf8, std::uint8_t* out);
// A lone surrogate, or an odd trailing byte, is replaced by U+FFFD; the result is false then.
bool AppendUtf16LeAsUtf8(std::span<const std::uint8_t> utf16le, std::string& out);

}  // namespace wire
