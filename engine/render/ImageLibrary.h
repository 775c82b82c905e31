#pragma once
// The pictures of the program, registered by name (pictures are found by the exact names of the
// catalogue members they stand for). Registering gives a sprite handle whose id is also the id of its
// texture; registering a name again keeps the handle and replaces the pixels (its revision grows, so
// renderers upload it again). Renderers resolve handles here: by id, or by name when a handle carries
// a name only (id 0).
//
// `ImageLibrary::Shared()` is the one the program and its renderer use; tests may make their own.
// Thread-safe: pictures may be made on a worker thread while the main thread draws.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/render/SpriteBorder.h"
#include "engine/ui/SpriteHandle.h"
#include "engine/ui/TextureHandle.h"

namespace engine {

// What a renderer needs to draw a registered picture (no name: renderers look pictures up every
// frame, and a copy of a long name would be an allocation each time).
struct PictureEntry {
    std::uint64_t id = 0;
    // Grows by one with every registration of the name (1 for the first).
    std::uint64_t revision = 0;
    SpriteBorder border;
    std::shared_ptr<const Picture> pixels;
};

class ImageLibrary {
public:
    static ImageLibrary& Shared();

    // Registers (or replaces) the picture of a name. An empty name or a picture that is not valid
    // (no pixels, a size beyond 8192, a wrong byte count) gives an empty handle and an error line, and
    // changes nothing.
    SpriteHandle Register(std::string name, Picture picture, SpriteBorder border = {});
    bool Has(std::string_view name) const;
    // The handle of a registered name; empty when the name is unknown.
    SpriteHandle Sprite(std::string_view name) const;
    TextureHandle Texture(std::string_view name) const;
    std::vector<std::string> Names() const;

    // For renderers: the entry of a texture or sprite id, or of a name when the id is 0.
    std::optional<PictureEntry> Find(std::uint64_t id) const;
    std::optional<PictureEntry> Find(std::uint64_t id, std::string_view name) const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::uint64_t, PictureEntry> byId_;
    std::unordered_map<std::string, std::uint64_t> idByName_;
};

}  // namespace engine
