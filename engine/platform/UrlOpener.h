#pragma once
// Opens a web page or a mail link (http:, https:, mailto:) in the system's browser or mail program.
#include <string_view>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns whether the system accepted the link.
    virtual bool Open(std::string_view url) = 0;
};

}  // namespace engine
