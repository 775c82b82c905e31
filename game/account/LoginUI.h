#pragma once
// One day of the daily gift panel: the gift's picture, its quantity and the day's label, on a
// background picture (the Image of this object).
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class TMPTextSetter;

class LoginUI : public engine::Component {
public:
    // A day already collected shows its gift and background in this colour.
    static constexpr engine::Color kFadedColor = engine::Color::FromBytes(255, 255, 255, 59);
    static constexpr float kCurrentDayScale = 1.15f;

    engine::Image* imgGift = nullptr;
    TMPTextSetter* txtQuan = nullptr;
    TMPTextSetter* txtDay = nullptr;
    // Shown behind the current day only (optional).
    engine::SceneObject* highlight = nullptr;

    // "+Quan" and "Day day"; faded (isTrans) for a day before the current one, enlarged for the
    // current one (isCurr), on the background picture bgImg.
    void InitializeUI(int Quan, int day, bool isTrans, bool isCurr, const engine::SpriteHandle& bgImg);

protected:
    void OnCreate() override;

private:
    // The colours the entry has when it is not faded, as the scene set them.
    void RememberColors();
    std::optional<engine::Color> giftColor_;
    std::optional<engine::Color> backgroundColor_;
};
