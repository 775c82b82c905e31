/*
 * Recolours the image on each call with a hue from the engine's random service. Without that
 * service the hue is 0, which is red.
 */
#include "game/shell/WaitingColorControl.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"

void WaitingColorControl::ChangeColor() {
    auto* image = Object().GetComponent<engine::Image>();
    if (image == nullptr) return;
    engine::Random* random = GetEngine().Services().random;
    const float hue = random != nullptr ? random->Value() : 0.0f;
    image->color = engine::Color::FromHsv(hue, 1.0f, 0.75f);
}
