/*
 * Sets the ring's fill each frame to the part of the animation still to play: 0.25 played leaves
 * 0.75.
 */
#include "game/match/TimerRing.h"

#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Image.h"

void TimerRing::OnFrame() {
    if (animator == nullptr || ring == nullptr) return;
    if (!animator->IsEnabled()) {
        // Only an animation that reached its end empties the ring here; one disabled partway keeps
        // the last fill.
        if (ring->FillAmount() != 0.0f && animator->NormalizedTime() >= 1.0f) ring->SetFillAmount(0.0f);
        return;
    }
    ring->SetFillAmount(1.0f - animator->NormalizedTime());
}
