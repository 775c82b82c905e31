/*
 * Checks the requested size and pairs it with a fresh id from a counter shared by all calls; no
 * pixels are created here.
 */
#include "engine/scene3d/RenderTexture.h"

#include <atomic>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {

RenderTexture RenderTexture::Create(int width, int height, std::string name) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        Log::Error(Format("RenderTexture: cannot create \"{0}\" of {1} x {2} pixels", name, width, height));
        return {};
    }
    static std::atomic<std::uint64_t> lastId{0};
    constexpr std::uint64_t kRenderTextureBit = std::uint64_t{1} << 63;
    // The atomic increment gives concurrent calls different ids; the first is 2^63 + 1.
    return RenderTexture{kRenderTextureBit | ++lastId, width, height, std::move(name)};
}

}  // namespace engine
