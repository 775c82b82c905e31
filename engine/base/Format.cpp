/*
 * Expands the pattern in one left-to-right pass; whatever is neither a brace escape nor a valid
 * placeholder is copied unchanged.
 */
#include "engine/base/Format.h"

namespace engine::detail {

std::string FormatPositional(std::string_view pattern, const std::string* args, size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Tested before placeholders, so "{{0}}" gives "{0}" and reads no argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = pattern.find('}', i + 1);
            // Rejects "{}", which would otherwise pass as index 0.
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                // With two arguments "{2}" fails here, and only its brace is copied below before
                // the scan goes on.
                if (digits && index < count) {
                    out += args[index];
                    // Inserted text is not scanned again, so braces inside an argument stay
                    // literal.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace engine::detail
