/*
 * Builds a real platform and engine for each test and offers helpers to lay out rectangles and
 * check what was drawn. A test makes a canvas, adds rectangles under it, steps a frame and then
 * reads pixels back through the renderer. Scene rectangles and pixel reads both count from the
 * lower left corner, so the same numbers serve for both. If no platform can be made, the test is
 * skipped and the engine stays null.
 */
#include "tests/platform/sdl/OffscreenPlatform.h"

#include <cstdlib>

namespace sdltest {

void OffscreenPlatform::SetUp() {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before the platform is created, as SDL reads it when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    sdlplatform::SdlPlatformOptions options;
    options.vsync = false;
    options.audio = false;
    options.images = &images_;
    platform_ = sdlplatform::SdlPlatform::Create(options);
    // The skip also returns from SetUp, so the engine below is never built on a null platform.
    if (platform_ == nullptr) {
        GTEST_SKIP()
            << "no GL context can be made here (see the error line above); the renderer is not tested";
    }
    engine_ = std::make_unique<engine::Engine>(*platform_);
}

void OffscreenPlatform::TearDown() {
    // The engine was built on a reference to the platform, so it has to go first.
    engine_.reset();
    platform_.reset();
}

engine::SceneObject& OffscreenPlatform::MakeCanvas() {
    engine::SceneObject& root = engine_->ActiveScene().CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    return root;
}

engine::SceneObject& OffscreenPlatform::MakeRect(engine::SceneObject& parent, const char* name,
                                                 glm::vec2 corner, glm::vec2 size) {
    engine::SceneObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<engine::RectTransform>();
    // With both anchors and the pivot at the parent's lower left, the offsets are plain
    // coordinates: corner (100, 100) and size (300, 60) span to (400, 160).
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {0.0f, 0.0f};
    rect.pivot = {0.0f, 0.0f};
    rect.offsetMin = corner;
    rect.offsetMax = corner + size;
    return child;
}

Rgb OffscreenPlatform::PixelAt(int x, int y) {
    std::vector<std::uint8_t> rgb;
    EXPECT_TRUE(platform_->GetRenderer()->ReadPixels(x, y, 1, 1, rgb));
    // A failed EXPECT does not stop the function, so a short read must not be indexed; -1 is a
    // value no real channel has.
    if (rgb.size() < 3) return {-1, -1, -1};
    return {rgb[0], rgb[1], rgb[2]};
}

int OffscreenPlatform::LitPixels(int x, int y, int width, int height) {
    std::vector<std::uint8_t> rgb;
    EXPECT_TRUE(platform_->GetRenderer()->ReadPixels(x, y, width, height, rgb));
    int lit = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        // One channel above 16 is enough; darker pixels still count as black.
        if (rgb[i] > 16 || rgb[i + 1] > 16 || rgb[i + 2] > 16) ++lit;
    }
    return lit;
}

::testing::AssertionResult ColourNear(const Rgb& actual, const Rgb& expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

}  // namespace sdltest
