/*
 * Checks that glyphs are drawn into shared pages once per font, glyph and size, and that quads
 * made from them sit correctly on the line. A request for a new glyph writes pixels and leaves a
 * dirty rectangle, which TakeDirtyRects hands over and forgets. When the pages are full, requests
 * give null until Clear empties them.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "platform/sdl/text/GlyphAtlas.h"
#include "platform/sdl/text/GlyphQuads.h"
#include "platform/sdl/text/TextLayout.h"
#include "tests/platform/sdl/text/LayoutHelpers.h"
#include "tests/platform/sdl/text/TextTestFonts.h"

namespace sdlplatform::testing {
namespace {

using GlyphAtlasTest = TextTest;

// Four bytes a pixel, rows of PageSize pixels: on a page of 256, (3, 2) starts at byte (2 * 256 +
// 3) * 4 = 2060. Coordinates are not checked against the page.
const std::uint8_t* PixelAt(const GlyphAtlas& atlas, int page, int x, int y) {
    return &atlas.PagePixels(page)[(static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.PageSize()) +
                                    static_cast<std::size_t>(x)) *
                                   4];
}

TEST_F(GlyphAtlasTest, RasterisesOutlineGlyphsOnceAsWhiteCoverage) {
    GlyphAtlas atlas(Fonts(), 256);
    const std::uint16_t font = FontOf(FontRole::Text);
    const std::uint32_t glyphA = Fonts().GetFont(font).GlyphFor(U'A');
    const AtlasGlyph* a = atlas.Glyph(font, glyphA, 32);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->colour);
    EXPECT_GT(a->width, 10);
    EXPECT_GT(a->top, 15.0f);  // a capital stands well above the baseline
    int covered = 0;
    for (int y = 0; y < a->height; ++y) {
        for (int x = 0; x < a->width; ++x) {
            const std::uint8_t* pixel = PixelAt(atlas, a->page, a->x + x, a->y + y);
            // The colour is white even where nothing is covered; the shape is in the alpha alone,
            // so the text colour can be multiplied in when drawing.
            EXPECT_EQ(pixel[0], 255);
            if (pixel[3] > 128) ++covered;
        }
    }
    EXPECT_GT(covered, 20);
    EXPECT_FLOAT_EQ(a->u0, static_cast<float>(a->x) / 256.0f);
    EXPECT_FLOAT_EQ(a->v1, static_cast<float>(a->y + a->height) / 256.0f);

    const std::vector<AtlasDirtyRect> dirty = atlas.TakeDirtyRects();
    // One new glyph gives one rectangle, which must hold all its columns or part of it would not
    // be uploaded.
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_LE(dirty[0].x, a->x);
    EXPECT_GE(dirty[0].x + dirty[0].width, a->x + a->width);
    // The same key is served from the atlas; another size is another glyph.
    EXPECT_EQ(atlas.Glyph(font, glyphA, 32), a);
    EXPECT_TRUE(atlas.TakeDirtyRects().empty());
    const AtlasGlyph* bigger = atlas.Glyph(font, glyphA, 48);
    ASSERT_NE(bigger, nullptr);
    // The first entry is read after another was added, so entries must keep their address as the
    // atlas grows.
    EXPECT_GT(bigger->height, a->height);
    EXPECT_EQ(atlas.GlyphCount(), 2u);
    // A space has nothing to draw but still has an entry.
    const AtlasGlyph* space = atlas.Glyph(font, Fonts().GetFont(font).GlyphFor(U' '), 32);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
}

TEST_F(GlyphAtlasTest, EmojiKeepTheirColoursScaledToTheSize) {
    GlyphAtlas atlas(Fonts(), 256);
    const std::uint16_t font = FontOf(FontRole::Emoji);
    const AtlasGlyph* emoji = atlas.Glyph(font, Fonts().GetFont(font).GlyphFor(0x1F600), 32);
    ASSERT_NE(emoji, nullptr);
    EXPECT_TRUE(emoji->colour);
    // In whole numbers 32 * 128 / 109 is 37; the tolerance takes up rounding in the scaling.
    EXPECT_NEAR(emoji->height, 32 * 128 / 109, 3);  // the 109 px strike's 128 px bitmap, scaled
    bool coloured = false;
    for (int y = 0; y < emoji->height && !coloured; ++y) {
        for (int x = 0; x < emoji->width; ++x) {
            const std::uint8_t* p = PixelAt(atlas, emoji->page, emoji->x + x, emoji->y + y);
            // Channels that differ prove a real colour, which white coverage or grey could not
            // give. Only opaque pixels count, so blended edges do not decide.
            if (p[3] == 255 && (p[0] != p[1] || p[1] != p[2])) {
                coloured = true;
                break;
            }
        }
    }
    EXPECT_TRUE(coloured);
}

TEST_F(GlyphAtlasTest, FullPagesRefuseGlyphsUntilCleared) {
    engine::CapturingLogSink log;
    // A single page of 64 by 64 is too small for the 26 capitals at size 30, so some must be
    // refused.
    GlyphAtlas atlas(Fonts(), 64, 1);
    const std::uint16_t font = FontOf(FontRole::Text);
    const Font& face = Fonts().GetFont(font);
    int refused = 0;
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        if (atlas.Glyph(font, face.GlyphFor(c), 30) == nullptr) ++refused;
    }
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(atlas.Full());
    // Logged once, however many glyphs were refused, so a full atlas does not flood the log.
    EXPECT_EQ(log.Count("the glyph pages are full"), 1u);
    EXPECT_EQ(atlas.PageCount(), 1);

    atlas.Clear();
    EXPECT_FALSE(atlas.Full());
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    const std::vector<AtlasDirtyRect> dirty = atlas.TakeDirtyRects();
    // One rectangle for the whole page replaces those of the single glyphs, so the old pixels are
    // overwritten wherever the page is uploaded.
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0].width, 64);
    EXPECT_EQ(dirty[0].height, 64);
    EXPECT_NE(atlas.Glyph(font, face.GlyphFor(U'Z'), 30), nullptr);
}

TEST_F(GlyphAtlasTest, QuadsSitOnTheBaselineAtTheGlyphPositions) {
    TextLayout layout(Fonts());
    GlyphAtlas atlas(Fonts(), 512);
    TextLayoutRequest request = Request("Hi \U0001F600", 24.0f, 300.0f, 100.0f);
    const auto text = layout.Layout(request);
    std::vector<GlyphQuad> quads;
    AppendGlyphQuads(*text, atlas, quads);
    ASSERT_EQ(quads.size(), 3u);  // the space draws nothing
    const float baseline = text->lines[0].baseline;
    // Here y grows downwards, so y1 is the lower edge of the quad and y0 lies above the baseline.
    EXPECT_NEAR(quads[0].y1, baseline, 1.5f);  // "H" stands on the baseline
    EXPECT_LT(quads[0].y0, baseline - 12.0f);
    EXPECT_NEAR(quads[0].x0, text->glyphs[0].x, 3.0f);
    // Neighbours may overlap by up to a pixel, as glyph bitmaps can be slightly wider than their
    // outlines.
    EXPECT_LT(quads[0].x1, quads[1].x0 + 1.0f);
    EXPECT_FALSE(quads[0].colour);
    EXPECT_TRUE(quads[2].colour);
    EXPECT_GT(quads[2].y1, baseline);  // the emoji reaches below the baseline
}

}  // namespace
}  // namespace sdlplatform::testing
