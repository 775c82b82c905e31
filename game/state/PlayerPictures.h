#pragma once
// Turns icon and frame tag values, and robot names, into the pictures a Player record holds. The
// scene component that owns the pictures installs itself while it lives; until one is installed,
// each lookup gives a handle named after the catalogue member (pictures are found by name), with id
// 0 because no picture has been loaded for it.
#include <cstdint>
#include <string_view>

#include "engine/ui/SpriteHandle.h"

class PlayerPictures {
public:
    virtual ~PlayerPictures() = default;

    virtual engine::SpriteHandle IconPicture(std::uint16_t iconTagValue) const = 0;
    virtual engine::SpriteHandle FramePicture(std::uint16_t frameTagValue) const = 0;
    virtual engine::SpriteHandle RobotIconPicture(std::string_view robotName) const = 0;

    // The installed lookups, or the named handles.
    static const PlayerPictures& Current();
    // nullptr goes back to the named handles. The installer uninstalls itself before it dies.
    static void Install(const PlayerPictures* pictures);
    static bool IsInstalled(const PlayerPictures* pictures);
};

// The lookups used while no picture component is installed. A value the catalogue lacks gives
// the handle of value 0 (the fallback picture), with the catalogue's error line.
class NamedPlayerPictures : public PlayerPictures {
public:
    engine::SpriteHandle IconPicture(std::uint16_t iconTagValue) const override;
    engine::SpriteHandle FramePicture(std::uint16_t frameTagValue) const override;
    engine::SpriteHandle RobotIconPicture(std::string_view robotName) const override;
};
