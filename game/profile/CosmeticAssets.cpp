/*
 * Registers pictures and materials by name in two libraries it refers to but does not own, and
 * returns handles and materials in the order of the input. Element i of a result belongs to
 * element i of the list passed in, and a repeated name gives two elements but one registration.
 */
#include "game/profile/CosmeticAssets.h"

#include "engine/render/ImageLibrary.h"
#include "engine/render/MaterialLibrary.h"

CosmeticAssets::CosmeticAssets()
    : CosmeticAssets(engine::ImageLibrary::Shared(), engine::MaterialLibrary::Shared()) {}

CosmeticAssets::CosmeticAssets(engine::ImageLibrary& images, engine::MaterialLibrary& materials)
    : images_(images), materials_(materials) {}

std::vector<engine::SpriteHandle> CosmeticAssets::Pictures(const std::vector<NamedPicture>& pictures) const {
    std::vector<engine::SpriteHandle> handles;
    for (const NamedPicture& picture : pictures) {
        // Registering again would replace the pixels and make renderers upload them once more.
        handles.push_back(images_.Has(picture.name) ? images_.Sprite(picture.name)
                                                    : images_.Register(picture.name, picture.picture));
    }
    return handles;
}

std::vector<engine::Material> CosmeticAssets::Materials(const std::vector<MaterialArt>& materials) const {
    std::vector<engine::Material> result;
    for (const MaterialArt& art : materials) {
        engine::Material material{art.name, art.color, {}, true};
        if (art.texture) {
            if (!images_.Has(art.name)) {
                images_.Register(art.name, *art.texture);
            }
            // The texture is looked up by name, so an image already registered under that name is
            // used instead of the art's own.
            material.texture = images_.Texture(art.name);
        }
        if (!materials_.Has(art.name)) {
            materials_.Register(material);
        }
        result.push_back(std::move(material));
    }
    return result;
}
