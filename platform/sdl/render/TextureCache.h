#pragma once
// The GL textures of the frame: a white pixel (plain colours), pictures of the image library
// (uploaded when first drawn and again when their revision grows) and the render targets of
// cameras drawing into render textures (made when a camera first targets one).
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/ImageLibrary.h"
#include "engine/scene3d/RenderTexture.h"
#include "engine/ui/Color.h"
#include "platform/sdl/render/RenderTarget.h"

namespace sdlplatform {

struct ResolvedTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    // Pictures are stored top row first, render targets bottom row first.
    bool flipV = false;
    engine::SpriteBorder border;
    // Every texel's alpha is full (pictures only; render targets are cleared to transparent).
    bool opaque = false;
    // A bordered picture whose middle (and the texels next to it) is one colour: drawn stretched, the
    // middle is that plain colour, with no texture to sample.
    bool plainCentre = false;
    engine::Color centre;
    // With a plain middle: how far that colour reaches into each edge, in picture pixels from it.
    engine::SpriteBorder plainFrom;
};

class TextureCache {
public:
    explicit TextureCache(const engine::ImageLibrary& images);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint White() const { return white_; }
    // A picture by id, or by name when the id is 0; render textures by id. Empty when unknown.
    ResolvedTexture Resolve(std::uint64_t id, std::string_view name);
    // The target of a render texture, created or resized to the handle; null when GL refuses it.
    RenderTarget* TargetOf(const engine::RenderTexture& texture);
    // Pictures uploaded so far (first uploads and new revisions).
    std::uint64_t Uploads() const { return uploads_; }

private:
    struct Uploaded {
        GLuint texture = 0;
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
        bool opaque = false;
        bool plainCentre = false;
        engine::Color centre;
        engine::SpriteBorder plainFrom;
    };

    const engine::ImageLibrary& images_;
    GLuint white_ = 0;
    std::uint64_t uploads_ = 0;
    std::unordered_map<std::uint64_t, Uploaded> pictures_;
    std::unordered_map<std::uint64_t, std::unique_ptr<RenderTarget>> targets_;
};

}  // namespace sdlplatform
