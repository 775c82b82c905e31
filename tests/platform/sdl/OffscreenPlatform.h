#pragma once
// A fixture with the SDL platform on the offscreen video driver (no display needed), an engine on
// it and an image library of its own. Tests skip, saying why, only when no GL context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/SdlPlatform.h"

namespace sdltest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class OffscreenPlatform : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A root with a canvas in the active scene.
    engine::SceneObject& MakeCanvas();
    // A child with a rectangle of `size` reference pixels whose lower left corner is at `corner`
    // (the canvas is 720 x 1280, as the frame, so reference pixels are frame pixels).
    static engine::SceneObject& MakeRect(engine::SceneObject& parent, const char* name, glm::vec2 corner,
                                         glm::vec2 size);

    void Frame() { engine_->Step(); }
    Rgb PixelAt(int x, int y);
    // Pixels of a rectangle that are not black.
    int LitPixels(int x, int y, int width, int height);

    engine::CapturingLogSink log_;
    engine::ImageLibrary images_;
    std::unique_ptr<sdlplatform::SdlPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
};

// Near enough for filtered and blended channels.
::testing::AssertionResult ColourNear(const Rgb& actual, const Rgb& expected, int tolerance = 6);

}  // namespace sdltest
