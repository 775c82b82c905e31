#pragma once
// How the automation driver's messages write what they name: a name in double quotes, a screen
// point as whole pixels.
#include <cstdio>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace client {

inline std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

inline std::string PointText(glm::vec2 point) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    return text;
}

}  // namespace client
