#pragma once
// Routes the frame's pointer input to UI elements and keeps the current selection.
//
// One event system per engine: EventSystem::Of(engine) finds it or creates it (on a persistent
// object "EventSystem"); it runs at the input step, right after the input state is updated.
//   - A press goes to the topmost raycast target under the pointer: canvases in sort order, and in a
//     canvas later objects (later siblings, children after parents) over earlier ones; only shown
//     objects with enabled graphics count, and masks clip their descendants. The press then goes to
//     the nearest element at or above that target that handles presses; a target without one blocks.
//   - A click is a press and a release on the same element (a drag taken by another element, such as
//     the scroll view around a button, cancels it).
//   - The element last pressed is the current selection when it is interactable (a press elsewhere
//     clears it); typed text and editing keys go to the selection.
//   - Drag steps go to the nearest drag handler at or above the pressed target; the wheel goes to
//     the nearest wheel handler under the mouse.
#include <map>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Graphic;
class PointerHandler;
class Selectable;
struct Touch;

class EventSystem : public Component {
public:
    // The engine's event system, created on first use.
    static EventSystem& Of(Engine& engine);
    // The engine's event system, or nullptr when none exists.
    static EventSystem* Find(const Engine& engine);

    ~EventSystem() override;

    // Screen pixels a pointer moves from its press before a drag begins.
    float dragThreshold = 10.0f;

    // The selected element's object, or nullptr.
    SceneObject* CurrentSelection() const;
    Selectable* CurrentSelectable() const { return selected_; }
    // Moves the selection (nullptr clears it); the old element is told first, then the new one.
    void SetSelection(Selectable* selectable);

    // The topmost raycast target under a screen point, or nullptr.
    Graphic* RaycastTopmost(glm::vec2 point) const;
    // Where a press at the point goes: the nearest component at or above the topmost target that
    // handles presses, or nullptr (nothing there, or a target that only blocks).
    Component* PressTargetAt(glm::vec2 point) const;
    // Whether the point is over a raycast target (so the press belongs to the UI, not the world).
    bool IsOverUi(glm::vec2 point) const { return RaycastTopmost(point) != nullptr; }
    // Whether that finger's press (this frame or still held) landed on the UI.
    bool IsPointerOverUi(int fingerId) const;

    // One input step; the engine's input hook calls it.
    void ProcessInput();

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    friend class PointerHandler;

    struct PointerState {
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        // Each element as its component and as its handler (compared when a handler goes away).
        Component* press = nullptr;
        PointerHandler* pressHandler = nullptr;
        Component* drag = nullptr;
        PointerHandler* dragHandler = nullptr;
        bool overUi = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool ended = false;
    };

    // Every event system drops its references to a handler that is going away.
    static void Forget(const PointerHandler* handler);

    void Press(const Touch& touch);
    void Move(int fingerId, glm::vec2 position);
    void Release(const Touch& touch, bool canceled);
    void Scroll(glm::vec2 point, glm::vec2 delta);
    void DeliverText();
    PointerEvent EventFor(int fingerId, const PointerState& state, glm::vec2 position) const;

    std::map<int, PointerState> pointers_;
    std::vector<Touch> touches_;
    Selectable* selected_ = nullptr;
    std::optional<PhaseHookId> hook_;
};

}  // namespace engine
