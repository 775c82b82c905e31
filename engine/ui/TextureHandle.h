#pragma once
// A texture a renderer resolves later (a picture's texture or a render texture). Id 0 is none.
#include <cstdint>
#include <string>

namespace engine {

struct TextureHandle {
    std::string name;
    std::uint64_t id = 0;

    bool IsEmpty() const { return id == 0; }
    friend bool operator==(const TextureHandle&, const TextureHandle&) = default;
};

}  // namespace engine
