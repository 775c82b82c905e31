/*
 * Decodes PNG bytes in memory through stb_image, compiled privately into this source, and copies
 * the result into a Picture.
 */
#include "engine/render/PngPicture.h"

#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include "engine/services/StbPictures.h"

namespace engine {

std::optional<Picture> DecodePngPicture(std::string_view bytes, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 requests RGBA output whatever the file stores; `channels` receives the file's
    // own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "not a PNG picture";
        return std::nullopt;
    }
    Picture picture(width, height);
    std::memcpy(picture.rgba.data(), pixels, picture.rgba.size());
    stbi_image_free(pixels);
    return picture;
}

}  // namespace engine
