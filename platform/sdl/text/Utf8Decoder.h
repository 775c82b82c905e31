#pragma once
// UTF-8 to code points for layout. Every invalid or truncated sequence becomes one U+FFFD (the
// longest valid prefix of a broken sequence counts as one error), so no valid character is lost.
#include <cstddef>
#include <string_view>
#include <vector>

namespace sdlplatform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DecodedText {
    std::vector<char32_t> codepoints;
    std::size_t invalidSequences = 0;
};

DecodedText DecodeUtf8(std::string_view utf8);

}  // namespace sdlplatform
