/*
 * Checks when a TextLayout hands back a finished layout and when it computes one anew. The tests
 * send small requests to Layout and read two counters: LayoutsComputed, which stays put on a hit,
 * and CachedLayouts, the number still held.
 */
#include <gtest/gtest.h>

#include "platform/sdl/text/TextLayout.h"
#include "tests/platform/sdl/text/LayoutHelpers.h"
#include "tests/platform/sdl/text/TextTestFonts.h"

namespace sdlplatform::testing {
namespace {

using TextLayoutCacheTest = TextTest;

TEST_F(TextLayoutCacheTest, ASteadyTextIsLaidOutOnce) {
    TextLayout layout(Fonts(), 2);
    const TextLayoutRequest a = Request("one");
    const auto first = layout.Layout(a);
    // Layout returns shared pointers, so equality here means the very same object, not merely
    // equal glyphs.
    EXPECT_EQ(layout.Layout(a), first);
    EXPECT_EQ(layout.LayoutsComputed(), 1u);

    // Any setting is part of the key.
    TextLayoutRequest flagged = a;
    flagged.keepDigits = true;
    EXPECT_NE(layout.Layout(flagged), first);
    EXPECT_EQ(layout.LayoutsComputed(), 2u);
}

TEST_F(TextLayoutCacheTest, DropsTheLeastRecentlyUsedBeyondItsCapacity) {
    TextLayout layout(Fonts(), 2);
    layout.Layout(Request("a"));
    layout.Layout(Request("b"));
    layout.Layout(Request("a"));  // "b" is now the least recently used
    layout.Layout(Request("c"));
    EXPECT_EQ(layout.CachedLayouts(), 2u);
    const std::size_t computed = layout.LayoutsComputed();
    layout.Layout(Request("a"));
    EXPECT_EQ(layout.LayoutsComputed(), computed);
    layout.Layout(Request("b"));
    EXPECT_EQ(layout.LayoutsComputed(), computed + 1);

    // Capacity 0 drops what is held and stores nothing new, so both requests below compute:
    // computed + 1 becomes computed + 3.
    layout.SetCacheCapacity(0);
    EXPECT_EQ(layout.CachedLayouts(), 0u);
    layout.Layout(Request("a"));
    layout.Layout(Request("a"));
    EXPECT_EQ(layout.LayoutsComputed(), computed + 3);
}

}  // namespace
}  // namespace sdlplatform::testing
