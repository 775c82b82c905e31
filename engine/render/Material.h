#pragma once
// How a surface looks: a named colour, optionally with a texture that the colour tints (white keeps
// the texture's own colours). Meshes carry one; the renderer lights it with a simple directional light.
#include <string>

#include "engine/ui/Color.h"
#include "engine/ui/TextureHandle.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::White();
    // Empty: the colour alone. A picture's texture (ImageLibrary) or a render texture.
    TextureHandle texture;
    // Unlit materials show their colour as it is, whatever the light.
    bool lit = true;
};

}  // namespace engine
