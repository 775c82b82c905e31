/*
 * Registers the lobby art once and answers lookups from that shared result. The first call to any
 * getter builds the lists and the name index; later calls return copies of the stored handles.
 */
#include "game/lobby/LobbyPictures.h"

#include <map>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/ImageLibrary.h"
#include "game/profile/CosmeticAssets.h"
#include "game/profile/art/LobbyArt.h"

namespace {

// The two lists keep their order for use by index, while byName serves lookups by name.
// std::less<> lets a string_view be searched without building a string.
struct Registered {
    std::vector<engine::SpriteHandle> boardShapes;
    std::vector<engine::SpriteHandle> gifts;
    std::map<std::string, engine::SpriteHandle, std::less<>> byName;
};

const Registered& All() {
    // A function-local static is initialised once, even when several threads arrive together.
    static const Registered registered = [] {
        const LobbyArt& art = LobbyArt::Get();
        const CosmeticAssets assets;
        Registered out;
        out.boardShapes = assets.Pictures(art.boardShapes);
        out.gifts = assets.Pictures(art.gifts);
        const std::vector<engine::SpriteHandle> icons = assets.Pictures(art.icons);
        std::vector<engine::SpriteHandle> faces;
        const float border = LobbyArt::kFaceBorder;
        for (const NamedPicture& face : art.faces) {
            faces.push_back(engine::ImageLibrary::Shared().Register(face.name, face.picture,
                                                                    {border, border, border, border}));
        }
        // emplace keeps an existing entry, so if a name repeats, the earlier group wins: board
        // shapes, then gifts, icons and faces.
        for (const auto& group : {out.boardShapes, out.gifts, icons, faces}) {
            for (const engine::SpriteHandle& handle : group) out.byName.emplace(handle.name, handle);
        }
        return out;
    }();
    return registered;
}

}  // namespace

engine::SpriteHandle LobbyPictures::Get(std::string_view name) {
    const Registered& all = All();
    if (auto it = all.byName.find(name); it != all.byName.end()) return it->second;
    engine::Log::Error("LobbyPictures: no picture named " + std::string(name));
    return {};
}

std::vector<engine::SpriteHandle> LobbyPictures::BoardShapeIcons() {
    return All().boardShapes;
}

std::vector<engine::SpriteHandle> LobbyPictures::GiftPictures() {
    return All().gifts;
}
