#include "platform/sdl/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"

namespace sdlplatform {
namespace {

constexpr std::uint64_t kRenderTextureBit = 1ull << 63;

// The one colour of the middle of a bordered picture, one texel beyond it on every side (what
// filtering samples at its edges); none when it has more than one or there is no middle.
std::optional<engine::Color> PlainCentre(const engine::Picture& picture, const engine::SpriteBorder& border) {
    if (border.IsEmpty()) return std::nullopt;
    // Rows are stored top row first.
    const int x0 = std::max(0, static_cast<int>(std::floor(border.left)) - 1);
    const int x1 = std::min(picture.width, picture.width - static_cast<int>(std::floor(border.right)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(border.top)) - 1);
    const int y1 = std::min(picture.height, picture.height - static_cast<int>(std::floor(border.bottom)) + 1);
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    const std::uint8_t* first = picture.rgba.data() + (static_cast<std::size_t>(y0) * picture.width + x0) * 4;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p =
                picture.rgba.data() + (static_cast<std::size_t>(y) * picture.width + x) * 4;
            if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2] || p[3] != first[3])
                return std::nullopt;
        }
    }
    return engine::Color::FromBytes(first[0], first[1], first[2], first[3]);
}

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
        ResolvedTexture target;
        target.texture = found->second->ColourTexture();
        target.width = found->second->Size().x;
        target.height = found->second->Size().y;
        return target;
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
        const std::optional<engine::Color> centre = PlainCentre(picture, entry->border);
        uploaded.plainCentre = centre.has_value();
        uploaded.centre = centre.value_or(engine::Color());
        uploaded.opaque = true;
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
            if (picture.rgba[i] != 255) {
                uploaded.opaque = false;
                break;
            }
        }
    }
    return {uploaded.texture, uploaded.width,  uploaded.height,      true,
            entry->border,    uploaded.opaque, uploaded.plainCentre, uploaded.centre};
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
