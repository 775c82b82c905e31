#pragma once
// The daily login gift panel: seven days, those already collected faded, today's enlarged. It
// starts hidden; the scene gives it a control that goes on to the lobby.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class SceneObject;
}
class LoginUI;

class LoginPnlCtrl : public engine::Component {
public:
    static constexpr int kDays = 7;

    engine::SceneObject* loginPnl = nullptr;
    // Day 1 first.
    std::vector<LoginUI*> loginDailyUI;
    engine::SpriteHandle imgBG_Normal;
    engine::SpriteHandle imgBG_CurrentDay;

    // dayCurr is today's day of the cycle (1 to 7); giftsQuanList[d] is the gift of day d
    // (element 0 is not shown). Shows the panel.
    void InitializeLoginPnl(int dayCurr, std::span<const std::uint8_t> giftsQuanList);

protected:
    // The panel starts hidden.
    void OnCreate() override;

private:
    // Lays the cards out from the right in Arabic, from the left otherwise.
    void MirrorForLanguage();

    // The horizontal anchors (min, max) each card and highlight was placed with, in English order.
    std::vector<glm::vec2> placedAnchorsX_;
};
