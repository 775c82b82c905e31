#include "app/client/ClientPlatform.h"

#include <cstdlib>

#include "platform/headless/HeadlessPlatform.h"

namespace client {
namespace {

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The windowed platform, or nothing with the reason. The SDL platform plugs in here once it is built.
std::unique_ptr<engine::Platform> CreateWindowedPlatform(std::string& why) {
    if (!HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY") && !HasEnvironment("SDL_VIDEODRIVER")) {
        why = "no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset)";
        return nullptr;
    }
    why = "this build has no windowed platform";
    return nullptr;
}

}  // namespace

ClientPlatform CreateClientPlatform(bool headless) {
    ClientPlatform result;
    if (!headless) result.platform = CreateWindowedPlatform(result.fallbackReason);
    if (result.platform == nullptr) {
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        // Nothing is drawn without a window: no stand-in renderer pretends otherwise.
        platform->SetRendering(false);
        result.headless = platform.get();
        result.platform = std::move(platform);
    }
    return result;
}

}  // namespace client
