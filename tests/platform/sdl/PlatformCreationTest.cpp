// Without a usable display the platform is not made, and says why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "platform/sdl/SdlPlatform.h"

namespace sdltest {
namespace {

TEST(PlatformCreation, AVideoDriverThatCannotStartGivesNoPlatformAndAClearError) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string kept = before != nullptr ? before : "";
    // Here the 1 overwrites whatever is set, so that starting video is sure to fail.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    engine::CapturingLogSink log;
    sdlplatform::SdlPlatformOptions options;
    options.audio = false;
    EXPECT_EQ(sdlplatform::CreateSdlPlatform(options), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SdlPlatform: SDL video does not start"));
    // Later tests in the same process read this variable too, so it is put back, or removed if it
    // held nothing before.
    if (kept.empty()) {
        unsetenv("SDL_VIDEODRIVER");
    } else {
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    }
}

}  // namespace
}  // namespace sdltest
