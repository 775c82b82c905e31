#pragma once
// Small UTF-8 helpers of the UI: splitting into characters (code points), dropping invalid bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The characters of `utf8`, each as its bytes; invalid or truncated sequences are dropped.
std::vector<std::string> SplitUtf8Characters(std::string_view utf8);
std::size_t CountUtf8Characters(std::string_view utf8);

}  // namespace engine
