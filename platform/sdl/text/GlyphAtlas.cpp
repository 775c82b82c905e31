/*
 * Rasterises glyphs with FreeType, packs them onto square RGBA pages and remembers where each one
 * went. Glyph is the way in: it looks in the cache, and for a new glyph runs Rasterise, Allocate,
 * the copy onto the page and MarkDirty in that order. Pages are filled in horizontal shelves, and
 * space is given back only by Clear, which empties everything at once. The renderer collects
 * changes with TakeDirtyRects and reads the pixels from the pages.
 */
#include "platform/sdl/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace sdlplatform {

namespace {

constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never reads a neighbour

// Packs the three numbers into separate bits, so different glyphs cannot share a key: font 1 at 20
// px, glyph 5, gives 0x0001001400000005.
std::uint64_t KeyOf(std::uint16_t font, std::uint32_t glyph, std::uint16_t pixelSize) {
    return (static_cast<std::uint64_t>(font) << 48) | (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
}

const std::uint8_t* Row(const FT_Bitmap& bitmap, unsigned row) {
    return bitmap.buffer + static_cast<std::ptrdiff_t>(row) * std::abs(bitmap.pitch);
}

// Premultiplied BGRA at the font's strike size to straight RGBA at `width` x `height`, each target
// pixel the average of the source pixels it covers.
void ResampleColour(const FT_Bitmap& source, int width, int height, std::vector<std::uint8_t>& rgba) {
    const auto sourceWidth = static_cast<int>(source.width);
    const auto sourceHeight = static_cast<int>(source.rows);
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y) {
        // Integer bounds split the source without gaps when shrinking: from 136 columns to 20,
        // column 0 averages source columns 0 to 5 and column 1 takes 6 to 12. When enlarging, the
        // max keeps at least one source pixel in each range, so count is never zero.
        const int y0 = y * sourceHeight / height;
        const int y1 = std::max(y0 + 1, (y + 1) * sourceHeight / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * sourceWidth / width;
            const int x1 = std::max(x0 + 1, (x + 1) * sourceWidth / width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = Row(source, static_cast<unsigned>(sy));
                for (int sx = x0; sx < x1; ++sx) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
                }
            }
            const auto count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            const unsigned alpha = sum[3] / count;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x)) *
                                      4];
            // The target was filled with zeros, so a skipped pixel stays fully transparent. Past
            // this point sum[3] is above zero and can be divided by.
            if (alpha == 0) continue;
            // BGRA to RGBA, undoing the premultiplication.
            out[0] = static_cast<std::uint8_t>(std::min(255u, sum[2] * 255u / sum[3]));
            out[1] = static_cast<std::uint8_t>(std::min(255u, sum[1] * 255u / sum[3]));
            out[2] = static_cast<std::uint8_t>(std::min(255u, sum[0] * 255u / sum[3]));
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

}  // namespace

// No page exists until the first visible glyph needs one. The atlas keeps only a reference to the
// fonts, which must outlive it.
GlyphAtlas::GlyphAtlas(const FontLibrary& fonts, int pageSize, int maxPages)
    : fonts_(fonts), pageSize_(std::max(pageSize, 16)), maxPages_(std::max(maxPages, 1)) {}

const AtlasGlyph* GlyphAtlas::Glyph(std::uint16_t font, std::uint32_t glyph, std::uint16_t pixelSize) {
    const std::uint64_t key = KeyOf(font, glyph, pixelSize);
    // Pointers into the map survive later insertions, even when it rehashes, but Clear makes them
    // invalid.
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
    if (font >= fonts_.FontCount() || pixelSize == 0) return nullptr;

    Bitmap bitmap;
    if (!Rasterise(fonts_.GetFont(font), glyph, pixelSize, bitmap)) {
        engine::Log::Warning("GlyphAtlas: glyph " + std::to_string(glyph) + " of \"" +
                             fonts_.GetFont(font).Family() + "\" could not be rasterised at " +
                             std::to_string(pixelSize) + " px");
        return nullptr;
    }
    AtlasGlyph placed;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    placed.colour = bitmap.colour;
    // A glyph without ink, such as a space, takes no room on a page but is still cached with zero
    // size, so it is not rasterised again.
    if (bitmap.width > 0 && bitmap.height > 0) {
        int page = 0;
        int x = 0;
        int y = 0;
        if (!Allocate(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding, page, x, y)) {
            if (!full_)
                engine::Log::Warning(
                    "GlyphAtlas: the glyph pages are full; glyphs are left out until a clear");
            full_ = true;
            // Nothing is cached for a refused glyph, so a later call tries again and can succeed
            // after Clear. full_ keeps the warning to one per filling.
            return nullptr;
        }
        // Taken only after Allocate, which may add a page and so move the elements of pages_.
        Page& target = pages_[static_cast<std::size_t>(page)];
        x += kPadding;
        y += kPadding;
        for (int row = 0; row < bitmap.height; ++row) {
            const std::uint8_t* from = &bitmap.rgba[static_cast<std::size_t>(row * bitmap.width) * 4];
            std::uint8_t* to =
                &target.pixels[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(pageSize_) +
                                static_cast<std::size_t>(x)) *
                               4];
            std::copy(from, from + bitmap.width * 4, to);
        }
        // The padding is included, so the renderer's copy gets the empty border along with the
        // glyph.
        MarkDirty(target, x - kPadding, y - kPadding, bitmap.width + 2 * kPadding,
                  bitmap.height + 2 * kPadding);
        const float inverse = 1.0f / static_cast<float>(pageSize_);
        placed.page = static_cast<std::uint16_t>(page);
        placed.x = x;
        placed.y = y;
        placed.width = bitmap.width;
        placed.height = bitmap.height;
        placed.u0 = static_cast<float>(x) * inverse;
        placed.v0 = static_cast<float>(y) * inverse;
        placed.u1 = static_cast<float>(x + bitmap.width) * inverse;
        placed.v1 = static_cast<float>(y + bitmap.height) * inverse;
    }
    return &glyphs_.emplace(key, placed).first->second;
}

bool GlyphAtlas::Rasterise(const Font& font, std::uint32_t glyph, std::uint16_t pixelSize,
                           Bitmap& bitmap) const {
    FT_Face face = font.Face();
    if (font.IsColourBitmap()) {
        // The face already stands at the strike chosen in Font::Load, so no size is set here. The
        // glyph is loaded at that size and scaled afterwards.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return false;
        const FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return false;
        const FT_Bitmap& source = slot->bitmap;
        // At 20 px from a strike of 109 the scale is about 0.183, and a bitmap 136 wide becomes
        // 25. The offsets stay fractional, while the size is rounded to at least one pixel.
        const float scale = static_cast<float>(pixelSize) / static_cast<float>(font.StrikePixels());
        bitmap.left = static_cast<float>(slot->bitmap_left) * scale;
        bitmap.top = static_cast<float>(slot->bitmap_top) * scale;
        bitmap.colour = true;
        if (source.width == 0 || source.rows == 0) return true;
        if (source.pixel_mode != FT_PIXEL_MODE_BGRA) return false;
        bitmap.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.width) * scale)));
        bitmap.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.rows) * scale)));
        ResampleColour(source, bitmap.width, bitmap.height, bitmap.rgba);
        return true;
    }

    // One face serves all sizes and remembers the last one set, so the size is set before each
    // load. The slot's bitmap is overwritten by the next load, which is why the pixels are copied
    // out.
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) return false;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& source = slot->bitmap;
    bitmap.left = static_cast<float>(slot->bitmap_left);
    bitmap.top = static_cast<float>(slot->bitmap_top);
    if (source.width == 0 || source.rows == 0) return true;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY && source.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    // Fills every channel with 255, so the glyph is white and the loop only has to write alpha.
    bitmap.rgba.assign(static_cast<std::size_t>(bitmap.width * bitmap.height) * 4, 255);
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* row = Row(source, static_cast<unsigned>(y));
        for (int x = 0; x < bitmap.width; ++x) {
            // Grey bitmaps hold one coverage byte per pixel. Mono ones hold eight pixels per byte,
            // highest bit first: x = 10 reads bit 5 of byte 1 and becomes 0 or 255.
            const std::uint8_t coverage =
                source.pixel_mode == FT_PIXEL_MODE_GRAY
                    ? row[x]
                    : static_cast<std::uint8_t>(((row[x / 8] >> (7 - x % 8)) & 1) * 255);
            bitmap.rgba[static_cast<std::size_t>(y * bitmap.width + x) * 4 + 3] = coverage;
        }
    }
    return true;
}

bool GlyphAtlas::Allocate(int width, int height, int& page, int& x, int& y) {
    if (width > pageSize_ || height > pageSize_) return false;
    // A shelf of about the glyph's height first, then a new shelf, then any shelf tall enough.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            Page& candidate = pages_[p];
            for (Shelf& shelf : candidate.shelves) {
                // Limits wasted height: a glyph 20 high accepts shelves from 20 to 27 in the first
                // pass. Taller shelves are used only in the second, when no page has room for a
                // new shelf.
                const bool snug = height <= shelf.height && shelf.height <= height + height / 4 + 2;
                const bool tall = height <= shelf.height;
                if ((pass == 0 ? snug : tall) && shelf.x + width <= pageSize_) {
                    page = static_cast<int>(p);
                    x = shelf.x;
                    y = shelf.y;
                    shelf.x += width;
                    return true;
                }
            }
            // The first pass finishes each page before moving on, so a new shelf on an early page
            // comes before a snug one on a later page.
            if (pass == 0 && candidate.nextShelfY + height <= pageSize_) {
                candidate.shelves.push_back(Shelf{candidate.nextShelfY, height, width});
                candidate.nextShelfY += height;
                page = static_cast<int>(p);
                x = 0;
                y = candidate.shelves.back().y;
                return true;
            }
        }
    }
    if (static_cast<int>(pages_.size()) >= maxPages_) return false;
    // The size check at the top ensures that the request fits on an empty page.
    AddPage();
    Page& fresh = pages_.back();
    fresh.shelves.push_back(Shelf{0, height, width});
    fresh.nextShelfY = height;
    page = static_cast<int>(pages_.size()) - 1;
    x = 0;
    y = 0;
    return true;
}

void GlyphAtlas::AddPage() {
    Page page;
    page.pixels.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_) * 4, 0);
    pages_.push_back(std::move(page));
}

void GlyphAtlas::MarkDirty(Page& page, int x, int y, int width, int height) {
    if (!page.dirty) {
        page.dirty = true;
        page.dirtyX0 = x;
        page.dirtyY0 = y;
        page.dirtyX1 = x + width;
        page.dirtyY1 = y + height;
        return;
    }
    // Each page keeps a single rectangle that grows to enclose all changes, with the far edges
    // exclusive. Changes at x 0 to 10 and 50 to 60 are uploaded as 0 to 60, unchanged pixels
    // between them included.
    page.dirtyX0 = std::min(page.dirtyX0, x);
    page.dirtyY0 = std::min(page.dirtyY0, y);
    page.dirtyX1 = std::max(page.dirtyX1, x + width);
    page.dirtyY1 = std::max(page.dirtyY1, y + height);
}

std::vector<AtlasDirtyRect> GlyphAtlas::TakeDirtyRects() {
    std::vector<AtlasDirtyRect> rects;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        Page& page = pages_[p];
        if (!page.dirty) continue;
        rects.push_back(AtlasDirtyRect{static_cast<int>(p), page.dirtyX0, page.dirtyY0,
                                       page.dirtyX1 - page.dirtyX0, page.dirtyY1 - page.dirtyY0});
        // Taking a rectangle also forgets it, so the caller has to upload it now; it is not
        // reported again.
        page.dirty = false;
    }
    return rects;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    full_ = false;
    // Pages stay allocated and are reused, so PageCount does not drop. Marking them whole makes
    // the renderer replace its old glyphs too.
    for (Page& page : pages_) {
        std::fill(page.pixels.begin(), page.pixels.end(), std::uint8_t{0});
        page.shelves.clear();
        page.nextShelfY = 0;
        page.dirty = false;
        MarkDirty(page, 0, 0, pageSize_, pageSize_);
    }
}

}  // namespace sdlplatform
