#pragma once
// The turn timer's ring: empties as the timer's animation plays through the turn, and stays empty
// once the animation is stopped at the end of the turn.
#include "engine/Component.h"

namespace engine {
class AnimationPlayer;
class Image;
}  // namespace engine

class TimerRing : public engine::Component {
public:
    engine::AnimationPlayer* animator = nullptr;
    engine::Image* ring = nullptr;

protected:
    void OnFrame() override;
};
