#pragma once
// Texts of the UI as glyph quads: laid out by the text library (bidi, shaping, lines, alignment),
// rasterised into its glyph atlas, whose pages live here as GL textures and get their changed
// rectangles uploaded before the UI is drawn. Fonts open on the first text; when none can be found
// texts are skipped, with one error line.
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/ui/Rect.h"
#include "platform/sdl/render/UiBatch.h"

namespace engine {
class Text;
}

namespace sdlplatform {

class FontLibrary;
class GlyphAtlas;
class TextLayout;
struct TextLayoutRequest;

class TextDrawer {
public:
    TextDrawer();
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    // Adds the glyphs of `text` laid out in `rect` (frame pixels), its sizes scaled by `scale`.
    void Emit(const engine::Text& text, const engine::Rect& rect, float scale, const ClipRect& clip,
              UiBatch& batch);
    // Uploads what the atlas changed; call before drawing the batch. True when anything changed.
    bool Upload();
    // Between frames: a full atlas is emptied so the next frame rasterises what it shows.
    void EndFrame();

private:
    bool Ready();
    GLuint PageTexture(int page);

    bool tried_ = false;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextLayout> layout_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextLayoutRequest> request_;
    std::vector<GLuint> pages_;
};

}  // namespace sdlplatform
