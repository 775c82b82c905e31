#pragma once
// Gives its object's image a colour of a random hue (saturation 1, value 0.75); bound to an event
// of a waiting animation.
#include "engine/Component.h"

class WaitingColorControl : public engine::Component {
public:
    void ChangeColor();
};
