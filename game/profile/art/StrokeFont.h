#pragma once
// A few glyphs drawn as round strokes, enough to write land scores ("+1" ... "-3") on a texture.
#include <string_view>

#include <glm/vec2.hpp>

#include "game/profile/art/Shape.h"

// The text centred on `center`, glyphs `height` tall with strokes of 2 * halfWidth. Characters
// other than '+', '-', '1', '2' and '3' leave a gap.
Shape StrokeText(std::string_view text, glm::vec2 center, float height, float halfWidth);
