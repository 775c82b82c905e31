#pragma once
// The names a stream connection knows its remote end points by.
#include <string_view>

namespace net {

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

inline constexpr std::string_view kUnknownEndPointNameError = "Endpoint name must either be TCP or UDP";

}  // namespace net
