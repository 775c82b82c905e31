#pragma once
// A button: a click (press and release on it) raises `onClick` while it is interactable. It makes no
// sound of its own; listeners play one.
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    // Subscribe to add a listener; onClick.Clear() removes all of them.
    Event<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
