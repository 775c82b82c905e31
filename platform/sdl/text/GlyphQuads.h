#pragma once
// The textured quads of a laid-out text: what the renderer draws, one per visible glyph, in the
// text's pixel space (add the box's position). Glyphs are rasterised into the atlas as needed.
#include <vector>

#include "platform/sdl/text/GlyphAtlas.h"
#include "platform/sdl/text/LaidOutText.h"

namespace sdlplatform {

struct GlyphQuad {
    int page = 0;
    float x0 = 0.0f;  // upper left and lower right corners, y downwards
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    // Colour glyphs are drawn with their own colours (only the text's alpha applies); the others are
    // tinted with the text colour.
    bool colour = false;
};

// Appends the quads of `text` to `quads`; glyphs the atlas refuses are left out.
void AppendGlyphQuads(const LaidOutText& text, GlyphAtlas& atlas, std::vector<GlyphQuad>& quads);

}  // namespace sdlplatform
