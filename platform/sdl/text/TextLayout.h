#pragma once
// Lays a text out in its box: UTF-8 in, positioned glyphs out, line by line.
//
// Direction. A text is set right to left when it has right-to-left letters or `forceShaping` is on;
// its paragraphs then run right to left when `rightToLeft` is on, otherwise in the direction of
// their first strong letter. Any other text is laid out left to right as written (a name in Latin
// letters keeps its punctuation where it was typed, whatever the flags). Lines are reordered by the
// bidi algorithm, so Latin words and numbers inside right-to-left lines keep their own order.
//
// Digits. In a text set right to left, `keepDigits` off writes the digits 0-9 as Arabic-Indic
// digits (U+0660-U+0669); with it on they stay as written.
//
// Lines break at line breaks and, with `wrap` and a box width, at spaces; a word is cut only when it
// alone is wider than the box. The spaces a line breaks at are not drawn and take no width.
//
// Alignment. The column of `alignment` is read in the reading direction of a right-to-left
// paragraph, and of every paragraph when `rightToLeft` is on: there "left" means the start, the
// right edge, so lines fill from the right. Rows place the block of lines in the box, each line as
// tall as the tallest font on it (at least the text font).
//
// Results are cached by request (least recently used beyond a capacity); each layout is shaped once
// and re-broken at every size auto-size tries.
#include <cstddef>
#include <memory>

#include "platform/sdl/text/FontLibrary.h"
#include "platform/sdl/text/LaidOutText.h"
#include "platform/sdl/text/TextLayoutCache.h"
#include "platform/sdl/text/TextLayoutRequest.h"
#include "platform/sdl/text/TextShaper.h"

namespace sdlplatform {

class TextLayout {
public:
    static constexpr std::size_t kDefaultCacheCapacity = 256;

    explicit TextLayout(const FontLibrary& fonts, std::size_t cacheCapacity = kDefaultCacheCapacity);

    // Never null. Invalid UTF-8 is laid out with U+FFFD in its place and logged as a warning.
    std::shared_ptr<const LaidOutText> Layout(const TextLayoutRequest& request);

    // 0 turns the cache off.
    void SetCacheCapacity(std::size_t capacity) { cache_.SetCapacity(capacity); }
    std::size_t CachedLayouts() const { return cache_.Size(); }
    // How many layouts were computed rather than taken from the cache.
    std::size_t LayoutsComputed() const { return computed_; }

private:
    LaidOutText Compute(const TextLayoutRequest& request);

    const FontLibrary& fonts_;
    TextShaper shaper_;
    TextLayoutCache cache_;
    std::size_t computed_ = 0;
};

}  // namespace sdlplatform
