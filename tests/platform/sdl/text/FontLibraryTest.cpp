/*
 * Checks which font is chosen for a character and role, and what opening a library does when
 * families are missing. The first test asks the fixture's library, while the others open their own
 * with made-up family names and read the outcome from the captured log. The results depend on
 * which glyphs the installed fonts hold.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "platform/sdl/text/FontLibrary.h"
#include "tests/platform/sdl/text/TextTestFonts.h"

namespace sdlplatform::testing {
namespace {

using FontLibraryTest = TextTest;

TEST_F(FontLibraryTest, PicksTheFirstFontOfTheRoleThatHasTheGlyph) {
    struct Case {
        char32_t codepoint;
        FontRole role;
        FontRole expected;
    };
    const Case cases[] = {
        {U'A', FontRole::Text, FontRole::Text},
        {0x0628, FontRole::Arabic, FontRole::Arabic},
        {0x1F600, FontRole::Emoji, FontRole::Emoji},
        // For plain text the fallback font comes before the Arabic one.
        {0x0628, FontRole::Text, FontRole::Fallback},
        // Noto Sans has no box-drawing characters; the fallback font has.
        {0x2500, FontRole::Text, FontRole::Fallback},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fonts().PickFont(c.codepoint, c.role), FontOf(c.expected))
            << std::hex << static_cast<unsigned>(c.codepoint);
    }
    // The size of the bitmap strike only matters for a font of colour bitmaps, so the two are
    // checked together.
    const Font& emoji = Fonts().GetFont(FontOf(FontRole::Emoji));
    EXPECT_TRUE(emoji.IsColourBitmap());
    EXPECT_GT(emoji.StrikePixels(), 0);
    EXPECT_FALSE(Fonts().GetFont(FontOf(FontRole::Text)).IsColourBitmap());
}

TEST_F(FontLibraryTest, AMissingFamilyFallsBackToTheNextWithAWarning) {
    // Has to exist before Open runs, as the warnings are logged during that call.
    engine::CapturingLogSink log;
    FontFamilies families;
    families.text = {"Parcelora No Such Family", "Noto Sans"};
    families.arabic = {"Parcelora No Such Arabic"};
    std::string error;
    const auto library = FontLibrary::Open(families, error);
    ASSERT_NE(library, nullptr) << error;
    // FontOf is signed because -1 stands for a role without a font; the cast is right only for a
    // role that has one.
    EXPECT_EQ(library->GetFont(static_cast<std::uint16_t>(library->FontOf(FontRole::Text))).Family(),
              "Noto Sans");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Parcelora No Such Family\" not found"));
    // No Arabic font: Arabic letters come from the fallback font (DejaVu Sans has them).
    EXPECT_EQ(library->FontOf(FontRole::Arabic), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no Arabic font family found"));
    // The missing role is skipped without an error, so -1 is not used as an index.
    EXPECT_EQ(library->PickFont(0x0628, FontRole::Arabic), library->FontOf(FontRole::Fallback));
}

// Both lists must fail: a fallback font alone could still supply the text.
TEST_F(FontLibraryTest, NoTextFontAtAllIsAClearError) {
    engine::CapturingLogSink log;
    FontFamilies families;
    families.text = {"Parcelora Missing One"};
    families.fallback = {"Parcelora Missing Two"};
    std::string error;
    // The null result, the error text and the logged error must agree, and the text names the
    // families of both lists in the order tried.
    EXPECT_EQ(FontLibrary::Open(families, error), nullptr);
    EXPECT_EQ(
        error,
        "FontLibrary: no font found for any of the families Parcelora Missing One, Parcelora Missing Two");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error));
}

}  // namespace
}  // namespace sdlplatform::testing
