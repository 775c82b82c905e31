#pragma once
// A texture a camera draws into, by handle: the renderer creates the pixels on the graphics device
// the first time a camera targets it. Ids of render textures have the top bit set, so they never
// collide with the ids of picture textures; a texture handle of the UI takes {name, id} as they are.
#include <cstdint>
#include <string>

namespace engine {

struct RenderTexture {
    static constexpr int kMaxSize = 8192;

    // A new handle with an id of its own. A size outside 1..kMaxSize gives an empty handle and an
    // error line.
    static RenderTexture Create(int width, int height, std::string name);

    bool IsEmpty() const { return id == 0; }
    friend bool operator==(const RenderTexture&, const RenderTexture&) = default;

    std::uint64_t id = 0;
    int width = 0;
    int height = 0;
    std::string name;
};

}  // namespace engine
