#pragma once
// Small UTF-8 helpers of the UI: splitting into characters (code points), dropping invalid bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The length of the valid UTF-8 sequence starting at byte `i` of `utf8`, or 0 for an invalid or
// truncated one.
std::size_t Utf8SequenceLength(std::string_view utf8, std::size_t i);

// Whether `test` holds for one of the characters of `utf8` (each given as its bytes, invalid or
// truncated sequences skipped), without allocating.
template <typename Test>
bool AnyUtf8Character(std::string_view utf8, Test test) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, i);
        if (length == 0) {
            ++i;
            continue;
        }
        if (test(utf8.substr(i, length))) return true;
        i += length;
    }
    return false;
}

// The characters of `utf8`, each as its bytes; invalid or truncated sequences are dropped.
std::vector<std::string> SplitUtf8Characters(std::string_view utf8);
std::size_t CountUtf8Characters(std::string_view utf8);

}  // namespace engine
