/*
 * Supplies pictures through one process-wide pointer to the installed lookups, falling back to
 * handles that carry only a name. Icons and frames pass through a catalogue check, while a robot's
 * name goes into its handle unchecked.
 */
#include "game/state/PlayerPictures.h"

#include <string>

#include "core/catalog/ProfileFramesManager.h"
#include "core/catalog/ProfileIconsManager.h"
#include "engine/base/Log.h"

namespace {

const PlayerPictures* installed = nullptr;

engine::SpriteHandle Named(const TagsHelperUshort& catalogue, std::uint16_t value, const char* what) {
    if (!catalogue.IsTagValueExist(value)) {
        engine::Log::Error(std::string("PlayerPictures: ") + what + " sprite (" +
                           catalogue.GetTagNameByValue(value) + ") not found !");
        // The error text is built before this, while value still holds the rejected number.
        value = 0;
    }
    return engine::SpriteHandle{catalogue.GetTagNameByValue(value), 0, {}};
}

}  // namespace

const PlayerPictures& PlayerPictures::Current() {
    // Built on the first call and kept until the process ends, so this fallback reference stays
    // valid.
    static const NamedPlayerPictures named;
    return installed != nullptr ? *installed : named;
}

void PlayerPictures::Install(const PlayerPictures* pictures) {
    installed = pictures;
}

bool PlayerPictures::IsInstalled(const PlayerPictures* pictures) {
    // Without the null test, a null argument would match the state where nothing is installed.
    return pictures != nullptr && installed == pictures;
}

engine::SpriteHandle NamedPlayerPictures::IconPicture(std::uint16_t iconTagValue) const {
    static const ProfileIconsManager icons;
    return Named(icons, iconTagValue, "Icon");
}

engine::SpriteHandle NamedPlayerPictures::FramePicture(std::uint16_t frameTagValue) const {
    static const ProfileFramesManager frames;
    return Named(frames, frameTagValue, "Frame");
}

engine::SpriteHandle NamedPlayerPictures::RobotIconPicture(std::string_view robotName) const {
    return engine::SpriteHandle{std::string(robotName), 0, {}};
}
