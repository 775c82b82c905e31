#pragma once
// Positional text formatting: Format("{0} of {1}", a, b). Placeholders name arguments by index;
// "{{" and "}}" stand for literal braces; an index without an argument is left as written.
#include <array>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
std::string FormatPositional(std::string_view pattern, const std::string* args, size_t count);

template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else {
        std::ostringstream out;
        if constexpr (std::is_same_v<T, unsigned char> || std::is_same_v<T, signed char>) {
            out << static_cast<int>(value);
        } else {
            out << value;
        }
        return out.str();
    }
}
}  // namespace detail

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> texts{detail::ToText(args)...};
    return detail::FormatPositional(pattern, texts.data(), texts.size());
}

}  // namespace engine
