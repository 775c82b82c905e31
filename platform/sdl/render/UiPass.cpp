/*
 * Walks the canvases of the active scene and the persistent objects and turns their images, raw
 * images and texts into triangles in a batch, back to front. Collect picks and orders the
 * canvases, Visit goes down each tree handing clip and scale to the children, and the Emit methods
 * choose texture, blending and shape. The order of visits decides what lies over what. Opaque
 * plain rectangles and pictures also tell the batch what they hide, so that covered work can be
 * dropped.
 */
#include "platform/sdl/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/render/UiGeometry.h"

namespace sdlplatform {
namespace {

// The mask's rectangle in whole pixels, cut by the clip already in force; an empty one hides all.
glm::ivec4 Intersect(const ClipRect& clip, const engine::Rect& rect) {
    // Adding a half and taking the floor rounds halves upwards, for negative values too, so two
    // masks sharing an edge put it on the same pixel. A mask from 10.4 to 20.6 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(rect.XMin() + 0.5f)),
        y0 = static_cast<int>(std::floor(rect.YMin() + 0.5f));
    int x1 = static_cast<int>(std::floor(rect.XMax() + 0.5f)),
        y1 = static_cast<int>(std::floor(rect.YMax() + 0.5f));
    // A clip holds x, y, width and height, so its far sides are sums: 10 to 21 under a clip at 15
    // with width 20 leaves 15 to 21.
    if (clip) {
        x0 = std::max(x0, (*clip)[0]);
        y0 = std::max(y0, (*clip)[1]);
        x1 = std::min(x1, (*clip)[0] + (*clip)[2]);
        y1 = std::min(y1, (*clip)[1] + (*clip)[3]);
    }
    // Rectangles that do not meet would give a negative size; it becomes 0, which Visit takes as
    // nothing to show.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void UiPass::Collect(engine::Engine& engine, glm::ivec2 framePixels, UiBatch& batch) {
    // Set before any visit, because EmitPlain compares rectangles against it.
    framePixels_ = framePixels;
    std::vector<std::pair<int, engine::SceneObject*>>& canvases = canvases_;
    canvases.clear();
    for (engine::Scene* scene : {&engine.ActiveScene(), &engine.PersistentObjects()}) {
        for (engine::SceneObject& root : scene->Roots()) {
            const auto* canvas = root.GetComponent<engine::Canvas>();
            if (canvas != nullptr && canvas->IsEnabled() && root.ActiveSelf() && !root.IsDestroyed()) {
                canvases.emplace_back(canvas->sortOrder, &root);
            }
        }
    }
    // Equal orders keep scene order: an insertion sort is stable and, unlike std::stable_sort,
    // needs no buffer (there are a handful of canvases).
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        // The strict comparison stops at an equal order, which is what keeps the sort stable: 2,
        // 1, 1 becomes 1, 1, 2 with the two ones still in scene order.
        for (std::size_t k = i; k > 0 && canvases[k].first < canvases[k - 1].first; --k)
            std::swap(canvases[k], canvases[k - 1]);
    }
    for (const auto& [order, root] : canvases) {
        Visit(*root, std::nullopt, root->GetComponent<engine::Canvas>()->ScaleFactor(), batch);
    }
}

// `clip` is a copy, so a mask narrows it for this object's descendants and leaves its siblings
// alone. An inactive or destroyed object ends the walk for its whole subtree.
void UiPass::Visit(engine::SceneObject& object, ClipRect clip, float scale, UiBatch& batch) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    engine::Rect rect;
    // An object without a screen rectangle draws nothing and its mask is ignored, yet its children
    // are still visited under the same clip.
    const bool hasRect = engine::RectTransform::ScreenRectOf(object, rect);
    if (hasRect) {
        for (engine::Component& component : object.Components()) {
            if (!component.IsEnabled() || component.IsDestroyed()) continue;
            if (const auto* image = dynamic_cast<const engine::Image*>(&component)) {
                EmitImage(*image, rect, scale, clip, batch);
            } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(&component)) {
                EmitRawImage(*raw, rect, clip, batch);
            } else if (const auto* text = dynamic_cast<const engine::Text*>(&component)) {
                texts_.Emit(*text, rect, scale, clip, batch);
            }
        }
        // Applied after the object's own graphics are emitted, so a mask cuts its descendants but
        // not those.
        const auto* mask = object.GetComponent<engine::RectMask>();
        if (mask != nullptr && mask->IsEnabled()) {
            clip = Intersect(clip, rect);
            if ((*clip)[2] == 0 || (*clip)[3] == 0) return;
        }
    }
    for (engine::SceneObject& child : object.Children()) Visit(child, clip, scale, batch);
}

void UiPass::EmitImage(const engine::Image& image, const engine::Rect& rect, float scale,
                       const ClipRect& clip, UiBatch& batch) {
    if (image.color.a <= 0.0f) return;
    // Without a picture (or with one not registered) an image is a plain colour.
    ResolvedTexture texture;
    if (!image.sprite.IsEmpty() || !image.sprite.name.empty())
        texture = textures_.Resolve(image.sprite.id, image.sprite.name);
    const GLuint id = texture.texture != 0 ? texture.texture : textures_.White();
    // Pictures with no see-through texel draw unblended, like opaque plain colours.
    const bool blend = (texture.texture != 0 && !texture.opaque) || image.color.a < 1.0f;
    UiGeometry geometry(batch.Use(id, clip, blend));
    const UvMap map{texture.flipV};
    // A fill takes precedence: such an image uses neither its texture's borders nor its aspect
    // ratio.
    if (image.fillMethod != engine::ImageFill::None) {
        geometry.Filled(rect, image.fillMethod, image.FillAmount(), image.fillFromEnd, image.color, map);
    } else if (texture.texture != 0 && !texture.border.IsEmpty()) {
        // A middle of one colour is drawn as that colour, with the parts of the edges of that colour
        // too: no texture to sample, and when opaque it hides what lies under it.
        const PlainMiddle middle = geometry.NineSlice(
            rect, texture.border, static_cast<float>(texture.width), static_cast<float>(texture.height),
            scale, image.color, map, texture.plainCentre ? &texture.plainFrom : nullptr);
        const engine::Color& c = texture.centre;
        const engine::Color tinted(image.color.r * c.r, image.color.g * c.g, image.color.b * c.b,
                                   image.color.a * c.a);
        // The centre's alpha counts too: an image alpha of 1 with a centre of 0.5 gives 0.5, which
        // EmitPlain blends and does not treat as hiding anything.
        if (tinted.a > 0.0f) {
            for (std::size_t i = 0; i < middle.count; ++i)
                EmitPlain(middle.parts[i], tinted, textures_.White(), map, clip, batch);
        }
    } else {
        const engine::Rect shown = image.preserveAspect && texture.texture != 0 && texture.height > 0
                                       ? engine::FitAspect(rect, static_cast<float>(texture.width) /
                                                                     static_cast<float>(texture.height))
                                       : rect;
        // Here both the picture and the colour are opaque, which EmitPlain relies on, since it
        // judges by the colour's alpha alone.
        if (!blend) {
            EmitPlain(shown, image.color, id, map, clip, batch);
        } else {
            UiGeometry(batch.Use(id, clip, blend)).Quad(shown, {0, 0, 1, 1}, image.color, map);
        }
    }
}

void UiPass::EmitPlain(const engine::Rect& rect, const engine::Color& colour, GLuint texture, UvMap map,
                       const ClipRect& clip, UiBatch& batch) {
    if (rect.IsEmpty()) return;
    const bool blend = colour.a < 1.0f;
    if (!blend) {
        // An opaque rectangle over the whole frame hides everything drawn before it; over a part, it
        // hides what lies under that part.
        if (!clip && rect.XMin() <= 0.0f && rect.YMin() <= 0.0f &&
            rect.XMax() >= static_cast<float>(framePixels_.x) &&
            rect.YMax() >= static_cast<float>(framePixels_.y)) {
            // Has to come before this rectangle's own quad is added below, or that quad would be
            // dropped as well.
            batch.Discard();
        } else {
            float x0 = rect.XMin(), y0 = rect.YMin(), x1 = rect.XMax(), y1 = rect.YMax();
            // An occluder may claim only pixels that are really drawn: x 0 to 100 under a clip at
            // 20 with width 50 hides 20 to 70. It is added ahead of the quad, so the quad does not
            // count as lying under itself.
            if (clip) {
                x0 = std::max(x0, static_cast<float>((*clip)[0]));
                y0 = std::max(y0, static_cast<float>((*clip)[1]));
                x1 = std::min(x1, static_cast<float>((*clip)[0] + (*clip)[2]));
                y1 = std::min(y1, static_cast<float>((*clip)[1] + (*clip)[3]));
            }
            batch.AddOccluder(x0, y0, x1, y1);
        }
    }
    UiGeometry(batch.Use(texture, clip, blend)).Quad(rect, {0, 0, 1, 1}, colour, map);
}

// Shows whichever part of the texture `uvRect` picks, and records no occluder even when the colour
// is opaque.
void UiPass::EmitRawImage(const engine::RawImage& image, const engine::Rect& rect, const ClipRect& clip,
                          UiBatch& batch) {
    if (image.color.a <= 0.0f) return;
    const ResolvedTexture texture = textures_.Resolve(image.texture.id, image.texture.name);
    if (texture.texture == 0) return;  // a render texture no camera has drawn yet, or an unknown picture
    UiGeometry(batch.Use(texture.texture, clip)).Quad(rect, image.uvRect, image.color, UvMap{texture.flipV});
}

}  // namespace sdlplatform
