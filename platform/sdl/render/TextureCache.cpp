#include "platform/sdl/render/TextureCache.h"

#include "engine/base/Log.h"

namespace sdlplatform {
namespace {

constexpr std::uint64_t kRenderTextureBit = 1ull << 63;

}  // namespace

TextureCache::TextureCache(const engine::ImageLibrary& images) : images_(images) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &white_);
    for (auto& [id, uploaded] : pictures_) glDeleteTextures(1, &uploaded.texture);
}

ResolvedTexture TextureCache::Resolve(std::uint64_t id, std::string_view name) {
    if ((id & kRenderTextureBit) != 0) {
        auto found = targets_.find(id);
        if (found == targets_.end()) return {};
        return {found->second->ColourTexture(), found->second->Size().x, found->second->Size().y, false, {}};
    }
    const std::optional<engine::PictureEntry> entry = images_.Find(id, name);
    if (!entry || entry->pixels == nullptr) return {};
    Uploaded& uploaded = pictures_[entry->id];
    if (uploaded.revision != entry->revision) {
        const engine::Picture& picture = *entry->pixels;
        if (uploaded.texture == 0) glGenTextures(1, &uploaded.texture);
        glBindTexture(GL_TEXTURE_2D, uploaded.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        uploaded.revision = entry->revision;
        ++uploads_;
        uploaded.width = picture.width;
        uploaded.height = picture.height;
        uploaded.opaque = true;
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
            if (picture.rgba[i] != 255) {
                uploaded.opaque = false;
                break;
            }
        }
    }
    return {uploaded.texture, uploaded.width, uploaded.height, true, entry->border, uploaded.opaque};
}

RenderTarget* TextureCache::TargetOf(const engine::RenderTexture& texture) {
    if (texture.IsEmpty()) return nullptr;
    auto& target = targets_[texture.id];
    if (target == nullptr) target = std::make_unique<RenderTarget>();
    if (!target->Resize({texture.width, texture.height})) {
        engine::Log::Error("TextureCache: cannot make render texture '" + texture.name + "'");
        targets_.erase(texture.id);
        return nullptr;
    }
    return target.get();
}

}  // namespace sdlplatform
