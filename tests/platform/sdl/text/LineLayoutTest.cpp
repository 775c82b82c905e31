// Line breaks, wrapping, alignment and auto-size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sdl/text/TextLayout.h"
#include "tests/platform/sdl/text/LayoutHelpers.h"
#include "tests/platform/sdl/text/TextTestFonts.h"

namespace sdlplatform::testing {
namespace {

using ::testing::ElementsAre;

class LineLayoutTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        if (IsSkipped()) return;
        layout_ = std::make_unique<TextLayout>(Fonts());
    }
    std::shared_ptr<const LaidOutText> Lay(const TextLayoutRequest& request) {
        return layout_->Layout(request);
    }
    // Width of a text on one line at `size`.
    float WidthOf(const std::string& text, float size = 20.0f, bool rightToLeft = false) {
        TextLayoutRequest request = Request(text, size);
        request.rightToLeft = rightToLeft;
        return Lay(request)->width;
    }

    std::unique_ptr<TextLayout> layout_;
};

TEST_F(LineLayoutTest, LineBreaksStartNewLines) {
    const auto text = Lay(Request("ab\ncd\r\nef\n"));
    ASSERT_EQ(text->lines.size(), 4u);  // the final break leaves an empty last line
    EXPECT_THAT(VisualCharacters(*text, 0), ElementsAre(0, 1));
    EXPECT_THAT(VisualCharacters(*text, 1), ElementsAre(3, 4));
    EXPECT_THAT(VisualCharacters(*text, 2), ElementsAre(7, 8));
    EXPECT_EQ(text->lines[3].glyphCount, 0u);
    for (std::size_t i = 1; i < text->lines.size(); ++i) {
        EXPECT_GT(text->lines[i].baseline, text->lines[i - 1].baseline);
    }
    // Each line as tall as the text font's ascent and descent.
    const float lineHeight = text->lines[0].ascent + text->lines[0].descent;
    EXPECT_NEAR(text->height, 4 * lineHeight, 0.01f);
}

TEST_F(LineLayoutTest, WrapsLeftToRightAtSpaces) {
    const float box = WidthOf("aaa bbb") + 1.0f;  // room for two words, not three
    TextLayoutRequest request = Request("aaa bbb ccc ddd", 20.0f, box);
    request.alignment = engine::Alignment::UpperLeft;
    const auto text = Lay(request);
    ASSERT_EQ(text->lines.size(), 2u);
    EXPECT_THAT(VisualCharacters(*text, 0), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_THAT(VisualCharacters(*text, 1),
                ElementsAre(8, 9, 10, 11, 12, 13, 14));  // the space at 7 is not drawn
    for (const LaidOutLine& line : text->lines) {
        EXPECT_LE(line.width, box);
        EXPECT_FLOAT_EQ(line.left, 0.0f);
    }
    EXPECT_TRUE(text->fits);

    request.wrap = false;
    const auto unwrapped = Lay(request);
    EXPECT_EQ(unwrapped->lines.size(), 1u);
    EXPECT_FALSE(unwrapped->fits);  // wider than the box
}

TEST_F(LineLayoutTest, WrapsRightToLeftFillingFromTheRight) {
    // Four Arabic words "كتب كتب كتب كتب" (characters 0-2, 4-6, 8-10, 12-14).
    const std::string word = "\u0643\u062A\u0628";
    const float box = WidthOf(word + " " + word, 20.0f, true) + 1.0f;
    TextLayoutRequest request = Request(word + " " + word + " " + word + " " + word, 20.0f, box);
    request.rightToLeft = true;
    request.alignment = engine::Alignment::UpperLeft;  // the start: the right edge
    const auto text = Lay(request);
    ASSERT_EQ(text->lines.size(), 2u);
    // The first words in reading order are on the first line, the first of them at its right.
    EXPECT_THAT(VisualCharacters(*text, 0), ElementsAre(6, 5, 4, 3, 2, 1, 0));
    EXPECT_THAT(VisualCharacters(*text, 1), ElementsAre(14, 13, 12, 11, 10, 9, 8));
    // A shorter last line hugs the right edge.
    request.text = word + " " + word + " " + word;
    const auto ragged = Lay(request);
    ASSERT_EQ(ragged->lines.size(), 2u);
    EXPECT_NEAR(ragged->lines[1].left + ragged->lines[1].width, box, 0.01f);
    EXPECT_GT(ragged->lines[1].left, box / 3);
}

TEST_F(LineLayoutTest, CutsAWordOnlyWhenItAloneIsWiderThanTheBox) {
    const float box = WidthOf("abcd") + 0.5f;
    const auto text = Lay(Request("ab abcdefghij", 20.0f, box));
    ASSERT_GE(text->lines.size(), 3u);
    EXPECT_THAT(VisualCharacters(*text, 0),
                ElementsAre(0, 1));  // the short word is not joined to a cut piece
    EXPECT_THAT(VisualCharacters(*text, 1), ElementsAre(3, 4, 5, 6));
    for (const LaidOutLine& line : text->lines) EXPECT_LE(line.width, box);
    EXPECT_FALSE(text->fits);
}

struct AlignmentCase {
    engine::Alignment alignment;
    bool rightToLeft;
    float expectedLeft;  // in units of the free width: 0 left, 0.5 centre, 1 right
    float expectedTop;   // in units of the free height
};

TEST_F(LineLayoutTest, AlignsInTheBoxMirroringTheColumnForRightToLeft) {
    const float boxWidth = 300.0f;
    const float boxHeight = 200.0f;
    const AlignmentCase cases[] = {
        {engine::Alignment::UpperLeft, false, 0.0f, 0.0f},
        {engine::Alignment::MiddleCenter, false, 0.5f, 0.5f},
        {engine::Alignment::LowerRight, false, 1.0f, 1.0f},
        {engine::Alignment::UpperLeft, true, 1.0f, 0.0f},
        {engine::Alignment::MiddleRight, true, 0.0f, 0.5f},
        {engine::Alignment::LowerCenter, true, 0.5f, 1.0f},
    };
    for (const AlignmentCase& c : cases) {
        TextLayoutRequest request = Request("Parcelora", 20.0f, boxWidth, boxHeight);
        request.alignment = c.alignment;
        request.rightToLeft = c.rightToLeft;
        const auto text = Lay(request);
        ASSERT_EQ(text->lines.size(), 1u);
        const LaidOutLine& line = text->lines[0];
        SCOPED_TRACE(static_cast<int>(c.alignment) * 2 + (c.rightToLeft ? 1 : 0));
        EXPECT_NEAR(line.left, (boxWidth - line.width) * c.expectedLeft, 0.01f);
        EXPECT_NEAR(line.baseline - line.ascent, (boxHeight - text->height) * c.expectedTop, 0.01f);
        EXPECT_NEAR(text->glyphs.front().x, line.left, 0.01f);
    }
}

TEST_F(LineLayoutTest, AutoSizeShrinksUntilTheTextFits) {
    TextLayoutRequest request = Request("The quick brown fox jumps over the lazy dog", 40.0f, 200.0f, 60.0f);
    request.autoSize = true;
    request.fontSizeMin = 8.0f;
    const auto shrunk = Lay(request);
    EXPECT_LT(shrunk->fontSize, 40.0f);
    EXPECT_GE(shrunk->fontSize, 8.0f);
    EXPECT_TRUE(shrunk->fits);
    EXPECT_LE(shrunk->height, 60.0f);
    // One size more would not fit.
    TextLayoutRequest larger = request;
    larger.autoSize = false;
    larger.fontSize = shrunk->fontSize + 1.0f;
    EXPECT_FALSE(Lay(larger)->fits);

    // With a maximum the size may grow up to it when the text fits there.
    TextLayoutRequest roomy = Request("Hi", 12.0f, 300.0f, 200.0f);
    roomy.autoSize = true;
    roomy.fontSizeMax = 50.0f;
    EXPECT_FLOAT_EQ(Lay(roomy)->fontSize, 50.0f);
    roomy.fontSizeMax = 0.0f;  // no cap: the given size is the largest tried
    EXPECT_FLOAT_EQ(Lay(roomy)->fontSize, 12.0f);

    // A text that cannot fit stops at the minimum and says so.
    TextLayoutRequest impossible = Request("Parcelora", 40.0f, 10.0f, 5.0f);
    impossible.autoSize = true;
    impossible.fontSizeMin = 9.0f;
    const auto overflow = Lay(impossible);
    EXPECT_FLOAT_EQ(overflow->fontSize, 9.0f);
    EXPECT_FALSE(overflow->fits);
}

TEST_F(LineLayoutTest, AnArabicLabelFittedToARowIsAboutAsLargeAsItsEnglishOne) {
    // A row of a room card: 29 pixels high, the label asked at 26 and fitted.
    const auto fitted = [&](const char* text) {
        TextLayoutRequest request = Request(text, 26.0f, 300.0f, 29.0f);
        request.autoSize = true;
        request.fontSizeMin = 8.0f;
        return Lay(request);
    };
    const auto english = fitted("Timer");
    const auto arabic = fitted("\u0627\u0644\u0645\u0624\u0642\u062A \u0663\u0660");  // "the timer 30"
    ASSERT_TRUE(english->fits);
    ASSERT_TRUE(arabic->fits);
    EXPECT_GE(arabic->fontSize, 0.85f * english->fontSize)
        << "Arabic " << arabic->fontSize << ", English " << english->fontSize;
}

}  // namespace
}  // namespace sdlplatform::testing
