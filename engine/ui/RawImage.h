#pragma once
// A texture in its rectangle: the part `uvRect` of it (texture coordinates, 0..1 from the lower left),
// tinted by the colour.
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextureHandle.h"

namespace engine {

class RawImage : public Graphic {
public:
    TextureHandle texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
