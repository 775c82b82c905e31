#pragma once
// Puts the drawn cosmetics into the program's picture and material libraries, once per name, and
// hands back what the scene components hold.
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/SpriteHandle.h"
#include "game/profile/art/CosmeticArt.h"

namespace engine {
class ImageLibrary;
class MaterialLibrary;
}  // namespace engine

class CosmeticAssets {
public:
    // The shared libraries by default; tests may pass their own.
    CosmeticAssets();
    CosmeticAssets(engine::ImageLibrary& images, engine::MaterialLibrary& materials);

    // Each picture registered under its name (a name already there keeps its picture).
    std::vector<engine::SpriteHandle> Pictures(const std::vector<NamedPicture>& pictures) const;
    // Each material registered under its name, with its texture registered as a picture of the same name.
    std::vector<engine::Material> Materials(const std::vector<MaterialArt>& materials) const;

private:
    engine::ImageLibrary& images_;
    engine::MaterialLibrary& materials_;
};
