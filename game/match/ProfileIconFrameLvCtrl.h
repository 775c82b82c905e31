#pragma once
// The badge of a player: the level over the icon inside its frame. It only shows what it is given.
#include <cstdint>

#include "engine/Component.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class Image;
}
class TMPTextSetter;

class ProfileIconFrameLvCtrl : public engine::Component {
public:
    TMPTextSetter* lv_txt = nullptr;
    engine::Image* icon_img = nullptr;
    engine::Image* frame_img = nullptr;

    // Any part left unset is skipped.
    void UpdateData(std::uint8_t level, const engine::SpriteHandle& icon, const engine::SpriteHandle& frame);
};
