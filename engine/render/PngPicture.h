#pragma once
// Reads the bytes of a PNG file into a picture (8-bit RGBA, rows from the top).
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Picture.h"

namespace engine {

// Nothing, with `error` set, when the bytes are not a PNG picture.
std::optional<Picture> DecodePngPicture(std::string_view bytes, std::string& error);

}  // namespace engine
