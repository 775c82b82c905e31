#pragma once
// The installed fonts, opened once for the whole test program. Tests that need them skip, with the
// missing family named, only when a font the game relies on is not installed.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/text/FontLibrary.h"

namespace sdlplatform::testing {

// Null when a family the tests need is missing; `missing` then names it.
const FontLibrary* InstalledFonts(std::string& missing);

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing;
        fonts_ = InstalledFonts(missing);
        if (fonts_ == nullptr) GTEST_SKIP() << "font not installed: " << missing;
    }
    const FontLibrary& Fonts() const { return *fonts_; }
    std::uint16_t FontOf(FontRole role) const { return static_cast<std::uint16_t>(fonts_->FontOf(role)); }

private:
    const FontLibrary* fonts_ = nullptr;
};

}  // namespace sdlplatform::testing
