#include "platform/sdl/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"

namespace sdlplatform {
namespace {

constexpr std::uint64_t kRenderTextureBit = 1ull << 63;

// The middle of a bordered picture with one texel beyond it on every side (what filtering samples
// at its edges), in texels, rows counted from the top; empty when there is no middle.
struct Middle {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // [x0, x1) by [y0, y1)
};

Middle MiddleOf(const engine::Picture& picture, const engine::SpriteBorder& border) {
    return {std::max(0, static_cast<int>(std::floor(border.left)) - 1),
            std::min(picture.width, picture.width - static_cast<int>(std::floor(border.right)) + 1),
            std::max(0, static_cast<int>(std::floor(border.top)) - 1),
            std::min(picture.height, picture.height - static_cast<int>(std::floor(border.bottom)) + 1)};
}

bool SameTexel(const std::uint8_t* a, const std::uint8_t* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// Whether the texels of [x0, x1) by [y0, y1) are all `colour`.
bool AllOf(const engine::Picture& picture, int x0, int x1, int y0, int y1, const std::uint8_t* colour) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!SameTexel(picture.rgba.data() + (static_cast<std::size_t>(y) * picture.width + x) * 4,
                           colour))
                return false;
        }
    }
    return true;
}

// A bordered picture's middle of one colour, and how far that colour reaches into each edge between
// its corners: per side, the picture pixels from that edge beyond which the edge is the middle's
// colour, with the texel next to that line on the outer side of that colour too (filtering samples
// it); the border where it reaches no further. None when the middle has more than one colour or
// there is no middle.
struct PlainReach {
    engine::Color colour;
    engine::SpriteBorder from;
};

std::optional<PlainReach> PlainReachOf(const engine::Picture& picture, const engine::SpriteBorder& border) {
    if (border.IsEmpty()) return std::nullopt;
    const Middle m = MiddleOf(picture, border);
    if (m.x0 >= m.x1 || m.y0 >= m.y1) return std::nullopt;
    const std::uint8_t* colour =
        picture.rgba.data() + (static_cast<std::size_t>(m.y0) * picture.width + m.x0) * 4;
    if (!AllOf(picture, m.x0, m.x1, m.y0, m.y1, colour)) return std::nullopt;
    const int w = picture.width, h = picture.height;
    // The lines of one side at `depth` texels from its edge, across the middle's span.
    const auto plainAt = [&](int side, int depth) {
        switch (side) {
            case 0:
                return AllOf(picture, depth, depth + 1, m.y0, m.y1, colour);  // left
            case 1:
                return AllOf(picture, m.x0, m.x1, h - 1 - depth, h - depth, colour);  // bottom
            case 2:
                return AllOf(picture, w - 1 - depth, w - depth, m.y0, m.y1, colour);  // right
            default:
                return AllOf(picture, m.x0, m.x1, depth, depth + 1, colour);  // top
        }
    };
    const float sides[4] = {border.left, border.bottom, border.right, border.top};
    float reach[4];
    for (int side = 0; side < 4; ++side) {
        // The middle's check covered the line one texel inside the border.
        int first = static_cast<int>(std::floor(sides[side])) - 1;
        while (first > 0 && plainAt(side, first - 1)) --first;
        reach[side] = first <= 0 ? 0.0f : std::min(sides[side], static_cast<float>(first + 1));
    }
    return PlainReach{engine::Color::FromBytes(colour[0], colour[1], colour[2], colour[3]),
                      {reach[0], reach[1], reach[2], reach[3]}};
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
        const std::optional<PlainReach> middle = PlainReachOf(picture, entry->border);
        uploaded.plainCentre = middle.has_value();
        uploaded.centre = middle ? middle->colour : engine::Color();
        uploaded.plainFrom = middle ? middle->from : entry->border;
        uploaded.opaque = true;
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
            if (picture.rgba[i] != 255) {
                uploaded.opaque = false;
                break;
            }
        }
    }
    return {uploaded.texture,     uploaded.width,  uploaded.height,   true, entry->border, uploaded.opaque,
            uploaded.plainCentre, uploaded.centre, uploaded.plainFrom};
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
