/*
 * Turns UI texts into textured quads and keeps a GL texture for each glyph atlas page. Emit lays a
 * text out, asks the atlas for each glyph and adds a quad to the batch; the pixels stay in the
 * atlas's memory until Upload copies the changed rectangles to the page textures. So a frame runs
 * Emit for its texts, then Upload, then the drawing of the batch, then EndFrame.
 */
#include "platform/sdl/render/TextDrawer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "platform/sdl/render/UiGeometry.h"
#include "platform/sdl/text/FontLibrary.h"
#include "platform/sdl/text/GlyphAtlas.h"
#include "platform/sdl/text/TextLayout.h"

namespace sdlplatform {

TextDrawer::TextDrawer() : request_(std::make_unique<TextLayoutRequest>()) {}

// Defined here because the unique_ptr members need their complete types, which the header only
// declares.
TextDrawer::~TextDrawer() {
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
}

bool TextDrawer::Ready() {
    // Fonts are opened once, whether that works or not, so a failure is logged a single time and
    // later texts are skipped quietly.
    if (tried_) return atlas_ != nullptr;
    tried_ = true;
    std::string error;
    fonts_ = FontLibrary::Open(FontFamilies{}, error);
    if (fonts_ == nullptr) {
        engine::Log::Error("TextDrawer: no fonts, texts are not drawn: " + error);
        return false;
    }
    layout_ = std::make_unique<TextLayout>(*fonts_);
    atlas_ = std::make_unique<GlyphAtlas>(*fonts_);
    return true;
}

GLuint TextDrawer::PageTexture(int page) {
    // A page's number is its index in `pages_`, so gaps are filled: with one texture present,
    // asking for page 2 makes 1 and 2. Their contents are undefined until Upload.
    while (static_cast<int>(pages_.size()) <= page) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas_->PageSize(), atlas_->PageSize(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(texture);
    }
    return pages_[static_cast<std::size_t>(page)];
}

void TextDrawer::Emit(const engine::Text& text, const engine::Rect& rect, float scale, const ClipRect& clip,
                      UiBatch& batch) {
    // Ready comes last so that fonts are opened only for a text that could show.
    if (text.text.empty() || rect.IsEmpty() || text.color.a <= 0.0f || !Ready()) return;
    // Kept between calls: assigning the text reuses the string's room.
    TextLayoutRequest& request = *request_;
    request.text = text.text;
    // Font sizes are scaled here, but the box is not: `rect` is already in frame pixels.
    request.fontSize = text.fontSize * scale;
    request.autoSize = text.autoSize;
    request.fontSizeMin = text.fontSizeMin * scale;
    request.fontSizeMax = text.fontSizeMax * scale;
    request.boxWidth = rect.width;
    request.boxHeight = rect.height;
    request.alignment = text.alignment;
    request.wrap = text.wrap;
    request.rightToLeft = text.rightToLeft;
    request.keepDigits = text.keepDigits;
    request.forceShaping = text.forceShaping;
    const std::shared_ptr<const LaidOutText> laid = layout_->Layout(request);
    if (laid->pixelSize == 0) return;
    // Colour glyphs bring their own colours, so white leaves them as they are and only the text's
    // alpha applies.
    const engine::Color colourGlyphTint{1.0f, 1.0f, 1.0f, text.color.a};
    for (const LaidOutGlyph& glyph : laid->glyphs) {
        const AtlasGlyph* placed = atlas_->Glyph(glyph.font, glyph.glyph, laid->pixelSize);
        if (placed == nullptr || placed->width == 0 || placed->height == 0) continue;
        // Layout coordinates run from the box's upper left corner downwards.
        const float left = rect.XMin() + glyph.x + placed->left;
        // Frame y runs upwards: with YMax 100, glyph.y 20 and placed->top 15 the quad's top is at
        // 95, and a height of 18 puts its bottom at 77.
        const float top = rect.YMax() - glyph.y + placed->top;
        const engine::Rect quad{left, top - static_cast<float>(placed->height),
                                static_cast<float>(placed->width), static_cast<float>(placed->height)};
        // Pages are uploaded top row first and their v runs downwards, so the bottom edge takes v1.
        const engine::Rect uv{placed->u0, placed->v1, placed->u1 - placed->u0, placed->v0 - placed->v1};
        UiGeometry(batch.Use(PageTexture(placed->page), clip))
            .Quad(quad, uv, placed->colour ? colourGlyphTint : text.color, UvMap{false});
    }
}

bool TextDrawer::Upload() {
    if (atlas_ == nullptr) return false;
    bool changed = false;
    for (const AtlasDirtyRect& dirty : atlas_->TakeDirtyRects()) {
        changed = true;
        glBindTexture(GL_TEXTURE_2D, PageTexture(dirty.page));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The source is a rectangle inside a full page, so GL must step a whole page width from
        // one row to the next.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, atlas_->PageSize());
        // On a page 1024 wide, a rectangle at x 10, y 2 starts at byte (2 * 1024 + 10) * 4 = 8232.
        const std::uint8_t* pixels = atlas_->PagePixels(dirty.page).data() +
                                     (static_cast<std::size_t>(dirty.y) * atlas_->PageSize() + dirty.x) * 4;
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.width, dirty.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels);
        // This setting is global to the context; left in place it would skew later uploads of
        // tightly packed pixels.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    return changed;
}

void TextDrawer::EndFrame() {
    // Quads already in a batch hold texture coordinates into the atlas, so emptying it before they
    // are drawn would make them show other glyphs.
    if (atlas_ != nullptr && atlas_->Full()) atlas_->Clear();
}

}  // namespace sdlplatform
