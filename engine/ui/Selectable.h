#pragma once
// A UI element the player presses: it catches presses (so it blocks what lies under it even while
// not interactable) and, when interactable, becomes the event system's current selection on a press.
// The selection also receives typed text and editing keys.
#include <string_view>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;

    // Interactable, enabled and shown.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    bool HandlesPress() const override { return true; }

    // Called by the event system when the selection moves to or away from this element.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Text typed (UTF-8) and editing keys pressed while this element is the current selection.
    virtual void OnTextInput(std::string_view utf8) { (void)utf8; }
    virtual void OnKey(Key key) { (void)key; }
};

}  // namespace engine
