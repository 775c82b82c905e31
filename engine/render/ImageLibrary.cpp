/*
 * Keeps pictures in two maps guarded by one mutex: a name leads to an id, and the id to the entry
 * with pixels, border and revision. Register writes both maps under a single lock, and lookups
 * hand out copies, so nothing returned refers into the maps. An id stays with its name once given,
 * which keeps earlier handles valid when the pixels are replaced.
 */
#include "engine/render/ImageLibrary.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Picture ids count up from 1 across every library of the process, so a renderer's texture cache
// never mistakes one library's picture for another's. Render textures have the top bit set instead.
std::uint64_t NextPictureId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

ImageLibrary& ImageLibrary::Shared() {
    static ImageLibrary library;
    return library;
}

SpriteHandle ImageLibrary::Register(std::string name, Picture picture, SpriteBorder border) {
    if (name.empty()) {
        Log::Error("ImageLibrary: a picture needs a name");
        return {};
    }
    if (!picture.IsValid()) {
        Log::Error("ImageLibrary: picture '" + name + "' has no valid pixels (" +
                   std::to_string(picture.width) + " x " + std::to_string(picture.height) + ", " +
                   std::to_string(picture.rgba.size()) + " bytes)");
        return {};
    }
    std::lock_guard lock(mutex_);
    auto known = idByName_.find(name);
    std::uint64_t id = 0;
    std::uint64_t revision = 1;
    if (known != idByName_.end()) {
        id = known->second;
        // Registering one name three times gives revisions 1, 2 and 3 under the same id.
        revision = byId_[id].revision + 1;
    } else {
        id = NextPictureId();
        idByName_.emplace(name, id);
    }
    PictureEntry& entry = byId_[id];
    entry.id = id;
    entry.revision = revision;
    entry.border = border;
    // A fresh allocation instead of overwriting the old pixels: an entry copied out by Find shares
    // ownership of its picture and can be read after the lock is released.
    entry.pixels = std::make_shared<const Picture>(std::move(picture));
    return SpriteHandle{name, id, TextureHandle{name, id}};
}

bool ImageLibrary::Has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return idByName_.contains(std::string(name));
}

SpriteHandle ImageLibrary::Sprite(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto known = idByName_.find(std::string(name));
    if (known == idByName_.end()) return {};
    return SpriteHandle{known->first, known->second, TextureHandle{known->first, known->second}};
}

TextureHandle ImageLibrary::Texture(std::string_view name) const {
    // Takes no lock here, because Sprite locks the same non-recursive mutex.
    return Sprite(name).texture;
}

std::vector<std::string> ImageLibrary::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(idByName_.size());
    for (const auto& [name, id] : idByName_) names.push_back(name);
    return names;
}

std::optional<PictureEntry> ImageLibrary::Find(std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    auto found = byId_.find(id);
    if (found == byId_.end()) return std::nullopt;
    return found->second;
}

std::optional<PictureEntry> ImageLibrary::Find(std::uint64_t id, std::string_view name) const {
    // Must come before the lock below, since the other Find locks mutex_ itself. An unknown
    // nonzero id gives nothing, even if the name is registered.
    if (id != 0) return Find(id);
    if (name.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto known = idByName_.find(std::string(name));
    if (known == idByName_.end()) return std::nullopt;
    return byId_.at(known->second);
}

}  // namespace engine
