#pragma once
// A picture a renderer resolves later: a name (pictures are found by name) and an id the resource
// side gives it. An empty handle (id 0) shows nothing.
#include <cstdint>
#include <string>

#include "engine/ui/TextureHandle.h"

namespace engine {

struct SpriteHandle {
    std::string name;
    std::uint64_t id = 0;
    // The texture the picture lives on, for widgets that show textures (a raw image showing a picture).
    TextureHandle texture;

    bool IsEmpty() const { return id == 0; }
    friend bool operator==(const SpriteHandle&, const SpriteHandle&) = default;
};

}  // namespace engine
