#pragma once
// Collects the UI of the active scene and the persistent objects into a batch: canvases on roots in
// sort order (equal orders in scene order), each drawn depth-first in hierarchy order, parents under
// their children. Shown objects and enabled graphics only; a rect mask clips its descendants.
#include <utility>
#include <vector>

#include "platform/sdl/render/TextDrawer.h"
#include "platform/sdl/render/TextureCache.h"
#include "platform/sdl/render/UiBatch.h"
#include "platform/sdl/render/UiGeometry.h"

namespace engine {
class Engine;
class Image;
class RawImage;
class SceneObject;
}  // namespace engine

namespace sdlplatform {

class UiPass {
public:
    UiPass(TextureCache& textures, TextDrawer& texts) : textures_(textures), texts_(texts) {}

    void Collect(engine::Engine& engine, glm::ivec2 framePixels, UiBatch& batch);

private:
    void Visit(engine::SceneObject& object, ClipRect clip, float scale, UiBatch& batch);
    void EmitImage(const engine::Image& image, const engine::Rect& rect, float scale, const ClipRect& clip,
                   UiBatch& batch);
    // A rectangle of `texture` (opaque unless `colour` is see-through) or of plain colour: when
    // opaque it hides what lies under it.
    void EmitPlain(const engine::Rect& rect, const engine::Color& colour, GLuint texture, UvMap map,
                   const ClipRect& clip, UiBatch& batch);
    void EmitRawImage(const engine::RawImage& image, const engine::Rect& rect, const ClipRect& clip,
                      UiBatch& batch);

    TextureCache& textures_;
    TextDrawer& texts_;
    glm::ivec2 framePixels_{0, 0};
    // Kept between frames for its capacity.
    std::vector<std::pair<int, engine::SceneObject*>> canvases_;
};

}  // namespace sdlplatform
