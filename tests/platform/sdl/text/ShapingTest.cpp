// Direction, reordering, joining, ligatures, digits and font choice of laid-out texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "platform/sdl/text/TextLayout.h"
#include "tests/platform/sdl/text/LayoutHelpers.h"
#include "tests/platform/sdl/text/TextTestFonts.h"

namespace sdlplatform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class ShapingTest : public TextTest {
protected:
    std::shared_ptr<const LaidOutText> Lay(TextLayoutRequest request) { return layout_->Layout(request); }
    void SetUp() override {
        TextTest::SetUp();
        if (IsSkipped()) return;
        layout_ = std::make_unique<TextLayout>(Fonts());
    }
    std::uint32_t ArabicGlyph(char32_t codepoint) const {
        return Fonts().GetFont(FontOf(FontRole::Arabic)).GlyphFor(codepoint);
    }

    std::unique_ptr<TextLayout> layout_;
};

// "مرحبا Parcelora 2024": characters 0-4 Arabic, 5 space, 6-14 Latin, 15 space, 16-19 digits.
const char* const kMixed = "\u0645\u0631\u062D\u0628\u0627 Parcelora 2024";

TEST_F(ShapingTest, MixedSentenceKeepsTheLatinRunInOrderInsideTheRightToLeftLine) {
    TextLayoutRequest request = Request(kMixed, 20.0f, 600.0f);
    request.rightToLeft = true;
    request.keepDigits = true;
    const auto text = Lay(request);
    ASSERT_EQ(text->lines.size(), 1u);
    EXPECT_TRUE(text->lines[0].rightToLeft);
    // Left to right on screen: "Parcelora 2024" as written (the number follows the Latin word), then
    // the space, then the Arabic word from its last letter to its first.
    EXPECT_THAT(VisualCharacters(*text),
                ElementsAre(6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 5, 4, 3, 2, 1, 0));
    for (std::size_t g = 1; g < text->glyphs.size(); ++g) EXPECT_GT(text->glyphs[g].x, text->glyphs[g - 1].x);
    // Arabic letters come from the Arabic font, the rest from the text font.
    EXPECT_EQ(GlyphOfCharacter(*text, 0)->font, FontOf(FontRole::Arabic));
    EXPECT_EQ(GlyphOfCharacter(*text, 6)->font, FontOf(FontRole::Text));
    EXPECT_EQ(GlyphOfCharacter(*text, 16)->glyph, Fonts().GetFont(FontOf(FontRole::Text)).GlyphFor(U'2'));
}

TEST_F(ShapingTest, DigitsBecomeArabicIndicInRightToLeftTextUnlessKept) {
    TextLayoutRequest request = Request("\u0639\u062F\u062F 2024");  // "عدد 2024"
    request.rightToLeft = true;
    request.keepDigits = false;
    const auto substituted = Lay(request);
    EXPECT_EQ(GlyphOfCharacter(*substituted, 4)->glyph, ArabicGlyph(0x0662));
    EXPECT_EQ(GlyphOfCharacter(*substituted, 5)->glyph, ArabicGlyph(0x0660));
    // The number reads left to right at the left of the word, in either digit form.
    EXPECT_THAT(VisualCharacters(*substituted), ElementsAre(4, 5, 6, 7, 3, 2, 1, 0));

    request.keepDigits = true;
    const auto kept = Lay(request);
    const Font& digitsFont = Fonts().GetFont(GlyphOfCharacter(*kept, 4)->font);
    EXPECT_EQ(GlyphOfCharacter(*kept, 4)->glyph, digitsFont.GlyphFor(U'2'));
    EXPECT_THAT(VisualCharacters(*kept), ElementsAre(4, 5, 6, 7, 3, 2, 1, 0));
}

// Scores and gains in a right-to-left line: the sign stays before the number, which reads left to
// right, in either digit form; a sign between two numbers is an operator and keeps its place.
TEST_F(ShapingTest, SignedNumbersKeepTheirSignBeforeThemInRightToLeftLines) {
    struct Case {
        const char* text;
        bool keepDigits;
        std::vector<std::uint32_t> visual;
    };
    const std::vector<Case> cases{
        {"-3", false, {0, 1}},
        {"-3", true, {0, 1}},
        {"+2", false, {0, 1}},
        {"-12", false, {0, 1, 2}},
        {"\u2212"
         "7",
         false,
         {0, 1}},
        // "عدد -3": the signed number at the left of the word.
        {"\u0639\u062F\u062F -3", false, {4, 5, 3, 2, 1, 0}},
        {"\u0639\u062F\u062F -3", true, {4, 5, 3, 2, 1, 0}},
        // "ع 3-5": a sign between two numbers is left to the bidi algorithm, which after an Arabic
        // letter reads the digits as Arabic numbers and sets the whole line right to left.
        {"\u0639 3-5", true, {4, 3, 2, 1, 0}},
        {"3-5", true, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.keepDigits ? " kept" : " substituted"));
        TextLayoutRequest request = Request(c.text);
        request.rightToLeft = true;
        request.forceShaping = true;
        request.keepDigits = c.keepDigits;
        const auto text = Lay(request);
        ASSERT_EQ(text->lines.size(), 1u);
        EXPECT_TRUE(text->lines[0].rightToLeft);
        EXPECT_THAT(VisualCharacters(*text), ElementsAreArray(c.visual));
        for (std::size_t g = 1; g < text->glyphs.size(); ++g)
            EXPECT_GT(text->glyphs[g].x, text->glyphs[g - 1].x);
    }
}

// The lobby's last sign-in, "آخر دخول:25-12-2026_18:24" in an Arabic line: the date's numbers read
// from the right (day, month, year) and the time keeps its hours on the left of its minutes.
TEST_F(ShapingTest, ADateAndTimeInARightToLeftLineReadsDayFirstAndHoursBeforeMinutes) {
    TextLayoutRequest request =
        Request("\u0622\u062E\u0631 \u062F\u062E\u0648\u0644:25-12-2026_18:24", 20.0f, 600.0f);
    request.rightToLeft = true;
    request.keepDigits = false;
    const auto text = Lay(request);
    ASSERT_EQ(text->lines.size(), 1u);
    EXPECT_THAT(VisualCharacters(*text), ElementsAre(20, 21, 22, 23, 24, 19, 15, 16, 17, 18, 14, 12, 13, 11,
                                                     9, 10, 8, 7, 6, 5, 4, 3, 2, 1, 0));
}

struct DirectionCase {
    const char* name;
    const char* text;
    bool rightToLeft;
    bool keepDigits;
    bool forceShaping;
    std::vector<std::uint32_t> visual;
    bool rtlLine;
    char32_t firstCodepointShown;  // of the leftmost glyph, to see digit substitution
};

class DirectionTest : public ShapingTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(DirectionTest, ChoosesTheParagraphDirectionFromTheFlagsAndLetters) {
    const DirectionCase& c = GetParam();
    TextLayoutRequest request = Request(c.text);
    request.rightToLeft = c.rightToLeft;
    request.keepDigits = c.keepDigits;
    request.forceShaping = c.forceShaping;
    const auto text = Lay(request);
    ASSERT_EQ(text->lines.size(), 1u);
    EXPECT_THAT(VisualCharacters(*text), ElementsAreArray(c.visual));
    EXPECT_EQ(text->lines[0].rightToLeft, c.rtlLine);
    const LaidOutGlyph& leftmost = text->glyphs.front();
    EXPECT_EQ(leftmost.glyph, Fonts().GetFont(leftmost.font).GlyphFor(c.firstCodepointShown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionTest,
    ::testing::Values(
        // No right-to-left letters and no forcing: as written, whatever the other flags say.
        DirectionCase{"LatinAsWritten", "Hi!", true, false, false, {0, 1, 2}, false, U'H'},
        DirectionCase{"NumberAsWrittenWithoutForcing", "-5", true, false, false, {0, 1}, false, U'-'},
        // A numeric text forced right to left in an Arabic paragraph: Arabic-Indic digit, the sign
        // still before it.
        DirectionCase{"ForcedNumberInArabic", "-5", true, false, true, {0, 1}, true, U'-'},
        // Forced, but digits kept and the paragraph not right to left: nothing moves.
        DirectionCase{"ForcedNumberInEnglish", "-5", false, true, true, {0, 1}, false, U'-'},
        // Arabic letters without the flag: the first strong letter decides.
        DirectionCase{
            "ArabicFirstStrong", "\u0628\u0628 ab", false, true, false, {3, 4, 2, 1, 0}, true, U'a'},
        DirectionCase{
            "LatinFirstStrong", "ab \u0628\u0628", false, true, false, {0, 1, 2, 4, 3}, false, U'a'},
        // The flag makes a paragraph starting with a Latin word right to left.
        DirectionCase{
            "FlagOverridesFirstStrong", "ab \u0628", true, true, false, {3, 2, 0, 1}, true, 0x0628}),
    [](const ::testing::TestParamInfo<DirectionCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ShapingTest, ArabicLettersTakeTheirJoiningForms) {
    // Beh alone, then three behs: initial, medial, final.
    const auto alone = Lay(Request("\u0628"));
    const auto joined = Lay(Request("\u0628\u0628\u0628"));
    ASSERT_EQ(alone->glyphs.size(), 1u);
    ASSERT_EQ(joined->glyphs.size(), 3u);
    const std::uint32_t isolated = alone->glyphs[0].glyph;
    const std::uint32_t initial = GlyphOfCharacter(*joined, 0)->glyph;
    const std::uint32_t medial = GlyphOfCharacter(*joined, 1)->glyph;
    const std::uint32_t final = GlyphOfCharacter(*joined, 2)->glyph;
    EXPECT_EQ(isolated, ArabicGlyph(0x0628));
    // The font maps the presentation forms to the same glyphs its joining lookups pick.
    EXPECT_EQ(initial, ArabicGlyph(0xFE91));
    EXPECT_EQ(medial, ArabicGlyph(0xFE92));
    EXPECT_EQ(final, ArabicGlyph(0xFE90));
    EXPECT_NE(isolated, initial);
    EXPECT_NE(initial, medial);
    EXPECT_NE(medial, final);
    // Visual order: the first letter at the right.
    EXPECT_THAT(VisualCharacters(*joined), ElementsAre(2, 1, 0));
}

TEST_F(ShapingTest, LamAlefBecomesOneLigature) {
    const auto lamAlef = Lay(Request("\u0644\u0627"));
    ASSERT_EQ(lamAlef->glyphs.size(), 1u);
    EXPECT_EQ(lamAlef->glyphs[0].glyph, ArabicGlyph(0xFEFB));
    // "سلام": four letters, three glyphs.
    EXPECT_EQ(Lay(Request("\u0633\u0644\u0627\u0645"))->glyphs.size(), 3u);
}

TEST_F(ShapingTest, EmojiComeFromTheColourFont) {
    const auto text = Lay(Request("hi \U0001F600"));
    ASSERT_EQ(text->glyphs.size(), 4u);
    EXPECT_EQ(GlyphOfCharacter(*text, 3)->font, FontOf(FontRole::Emoji));
    EXPECT_NE(GlyphOfCharacter(*text, 3)->glyph, 0u);
    EXPECT_EQ(GlyphOfCharacter(*text, 0)->font, FontOf(FontRole::Text));
}

TEST_F(ShapingTest, EmptyTextHasNoLines) {
    const auto text = Lay(Request(""));
    EXPECT_TRUE(text->glyphs.empty());
    EXPECT_TRUE(text->lines.empty());
    EXPECT_EQ(text->width, 0.0f);
    EXPECT_EQ(text->height, 0.0f);
    EXPECT_TRUE(text->fits);
}

TEST_F(ShapingTest, InvalidUtf8IsReplacedAndLogged) {
    engine::CapturingLogSink log;
    const auto text =
        Lay(Request("ab\xFF"
                    "c\xE2\x82"));
    EXPECT_TRUE(text->invalidUtf8);
    EXPECT_THAT(VisualCharacters(*text), ElementsAre(0, 1, 2, 3, 4));
    // The replacement character is drawn, not a missing-glyph box.
    for (std::uint32_t character : {2u, 4u}) {
        const LaidOutGlyph* glyph = GlyphOfCharacter(*text, character);
        EXPECT_EQ(glyph->glyph, Fonts().GetFont(glyph->font).GlyphFor(0xFFFD));
        EXPECT_NE(glyph->glyph, 0u);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "2 invalid UTF-8 sequence(s) shown as U+FFFD in \"ab\\xFFc\\xE2\\x82\""));
    EXPECT_FALSE(Lay(Request("ab"))->invalidUtf8);
}

}  // namespace
}  // namespace sdlplatform::testing
