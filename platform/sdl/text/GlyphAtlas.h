#pragma once
// Rasterised glyphs on a few square RGBA pages, made on first use and kept.
//
// Outline glyphs are white with their coverage as alpha (the renderer tints them with the text
// colour); the emoji font's colour glyphs keep their colours, with straight (not premultiplied)
// alpha, scaled from the font's bitmap size to the wanted size. Every change is recorded as a dirty
// rectangle per page for the renderer to upload.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/text/FontLibrary.h"

namespace sdlplatform {

struct AtlasGlyph {
    std::uint16_t page = 0;
    // Place on the page in pixels; an empty glyph (a space) has no size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Offset of the bitmap's upper left corner from the pen position, in pixels at the rasterised
    // size: to the right, and upwards from the baseline.
    float left = 0.0f;
    float top = 0.0f;
    bool colour = false;
    // Texture coordinates of the bitmap on its page (v downwards from the page's first row).
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

struct AtlasDirtyRect {
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(const FontLibrary& fonts, int pageSize = 1024, int maxPages = 4);

    // The glyph `glyph` of font `font` at `pixelSize`, rasterised now when new; null when FreeType
    // cannot render it or the pages are full (both logged).
    const AtlasGlyph* Glyph(std::uint16_t font, std::uint32_t glyph, std::uint16_t pixelSize);

    int PageSize() const { return pageSize_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // RGBA, 8 bits a channel, rows from the top.
    const std::vector<std::uint8_t>& PagePixels(int page) const {
        return pages_[static_cast<std::size_t>(page)].pixels;
    }
    // The rectangles changed since the last call, one per changed page.
    std::vector<AtlasDirtyRect> TakeDirtyRects();

    std::size_t GlyphCount() const { return glyphs_.size(); }
    // A glyph was refused for want of room since the last Clear(); the renderer may clear the atlas
    // between frames, which forgets every glyph and marks every page dirty.
    bool Full() const { return full_; }
    void Clear();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        bool dirty = false;
        int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
    };
    struct Bitmap {
        int width = 0;
        int height = 0;
        float left = 0.0f;
        float top = 0.0f;
        bool colour = false;
        std::vector<std::uint8_t> rgba;
    };

    bool Rasterise(const Font& font, std::uint32_t glyph, std::uint16_t pixelSize, Bitmap& bitmap) const;
    bool Allocate(int width, int height, int& page, int& x, int& y);
    void AddPage();
    void MarkDirty(Page& page, int x, int y, int width, int height);

    const FontLibrary& fonts_;
    int pageSize_;
    int maxPages_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    bool full_ = false;
};

}  // namespace sdlplatform
