/*
 * Turns each laid-out glyph into a textured rectangle by looking it up in the atlas, which may
 * rasterise it on the spot and so leave new dirty rectangles to upload before drawing.
 */
#include "platform/sdl/text/GlyphQuads.h"

namespace sdlplatform {

void AppendGlyphQuads(const LaidOutText& text, GlyphAtlas& atlas, std::vector<GlyphQuad>& quads) {
    if (text.pixelSize == 0) return;
    // The atlas holds glyphs at whole pixel sizes; a fractional font size scales them slightly.
    const float scale = text.fontSize / static_cast<float>(text.pixelSize);
    for (const LaidOutGlyph& glyph : text.glyphs) {
        const AtlasGlyph* entry = atlas.Glyph(glyph.font, glyph.glyph, text.pixelSize);
        if (entry == nullptr || entry->width == 0 || entry->height == 0) continue;
        GlyphQuad quad;
        quad.page = entry->page;
        quad.x0 = glyph.x + entry->left * scale;
        // The atlas measures top upwards but quads run downwards, hence the subtraction: a
        // baseline at 30 and a top of 14 at scale 1 start the quad at 16.
        quad.y0 = glyph.y - entry->top * scale;
        quad.x1 = quad.x0 + static_cast<float>(entry->width) * scale;
        quad.y1 = quad.y0 + static_cast<float>(entry->height) * scale;
        quad.u0 = entry->u0;
        quad.v0 = entry->v0;
        quad.u1 = entry->u1;
        quad.v1 = entry->v1;
        quad.colour = entry->colour;
        quads.push_back(quad);
    }
}

}  // namespace sdlplatform
