#pragma once
// A bar with a text: coins, level, experience, or a leaderboard score. The fill is set only when the
// bar has an image; the image clamps it into 0..1.
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Image;
}
class TMPTextSetter;

class FillBarCtrl : public engine::Component {
public:
    // The coins that fill the coin bar.
    static constexpr float kCoinsFullBar = 25000.0f;

    engine::Image* fillBarImage = nullptr;
    TMPTextSetter* txt = nullptr;

    void SetUserCoinBar();
    void SetUserLevelBar();
    void SetUserXPBar();
    void SetXPBar_Leaderboard(std::uint32_t xp);
    void Fill_FillBarImage(float fillAmount);

private:
    void SetTxt(const std::string& value);
};
