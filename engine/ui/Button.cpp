/*
 * Passes a click on to the `onClick` listeners only while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent& event) {
    (void)event;
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
