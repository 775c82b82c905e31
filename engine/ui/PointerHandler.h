#pragma once
// The pointer steps a UI component can take, mixed into a Component. The event system routes:
//   press, release, click  to the nearest element at or above the topmost raycast target that
//                          handles presses (HandlesPress); a click is a press and a release on the
//                          same element
//   drag steps             to the nearest element at or above the pressed target that handles drags:
//                          potential drag (on the press), begin (once the pointer has moved beyond the
//                          drag threshold), drag (every move after that), end (on release)
//   scroll                 to the nearest element under the pointer that handles the wheel
// A handler that is destroyed is forgotten by every event system at once.
#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerHandler {
public:
    PointerHandler() = default;
    virtual ~PointerHandler();
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
    virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
    virtual void OnPointerClick(const PointerEvent& event) { (void)event; }
    virtual void OnInitializePotentialDrag(const PointerEvent& event) { (void)event; }
    virtual void OnBeginDrag(const PointerEvent& event) { (void)event; }
    virtual void OnDrag(const PointerEvent& event) { (void)event; }
    virtual void OnEndDrag(const PointerEvent& event) { (void)event; }
    virtual void OnScroll(const PointerEvent& event) { (void)event; }
};

}  // namespace engine
