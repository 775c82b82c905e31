#pragma once
// Something drawn in its object's rectangle: a colour, and whether it takes pointer presses (a
// raycast target). The event system finds the topmost raycast target under a pointer among shown,
// enabled graphics; the press then goes to the nearest element at or above that graphic's object
// that handles pointers, so a target without such an element just blocks what lies under it.
#include "engine/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
