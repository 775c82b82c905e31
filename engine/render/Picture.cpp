/*
 * Accepts sides from 1 to 8192 with an exact byte count: 2 x 3 needs 24.
 */
#include "engine/render/Picture.h"

namespace engine {

bool Picture::IsValid() const {
    constexpr int kMaxSide = 8192;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    return rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace engine
