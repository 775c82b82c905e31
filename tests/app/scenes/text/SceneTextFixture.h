#pragma once
// The scenes' texts as the windowed platform lays them out: the fonts, the language manager on the
// source tree's language files (and the build's drawn assets), and a check that a text fits a box.
// Skips when no fonts are installed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Registry.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Rect.h"
#include "game/i18n/LanguagesManager.h"
#include "platform/sdl/text/FontLibrary.h"
#include "platform/sdl/text/TextLayout.h"

class SceneTextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts = sdlplatform::FontLibrary::Open(sdlplatform::FontFamilies{}, error);
        if (fonts == nullptr) GTEST_SKIP() << "no fonts: " << error;
        LanguagesManager::ResetInstanceForTests();
        LanguagesManager::SetServices(&settings, &resources);
    }
    void TearDown() override {
        LanguagesManager::ResetInstanceForTests();
        LanguagesManager::SetServices(nullptr, nullptr);
        engine::Registry::Instance().ResetForTests();
    }

    // A request for the text in the box, as the renderer makes it.
    static sdlplatform::TextLayoutRequest Request(const std::string& text, const engine::Rect& box,
                                                  float fontSize, bool wrap, bool arabic) {
        sdlplatform::TextLayoutRequest request;
        request.text = text;
        request.fontSize = fontSize;
        request.boxWidth = box.width;
        request.boxHeight = box.height;
        request.wrap = wrap;
        request.rightToLeft = arabic;
        request.forceShaping = arabic;
        return request;
    }

    // Whether the text fits the box at the font size, on as many lines as it needs when `wrap`.
    ::testing::AssertionResult Fits(const std::string& text, const engine::Rect& box, float fontSize,
                                    bool wrap, bool arabic) {
        sdlplatform::TextLayout layout(*fonts);
        const auto laidOut = layout.Layout(Request(text, box, fontSize, wrap, arabic));
        if (laidOut->fits) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << text << "\" needs " << laidOut->lines.size()
                                             << " lines, " << laidOut->height << " px of " << box.height;
    }

    engine::SettingsStore settings;
    engine::Resources resources{{PARCELORA_ASSETS_DIR, PARCELORA_BUILT_ASSETS_DIR}};
    std::unique_ptr<sdlplatform::FontLibrary> fonts;
};
