#pragma once
// Clips what its object's descendants draw, and the pointer presses they take, to the object's
// rectangle (a scroll view's viewport carries one).
#include "engine/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
