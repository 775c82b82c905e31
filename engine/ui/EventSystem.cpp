/*
 * Turns the frame's touches, wheel and typed text into callbacks on UI elements, tracking fingers
 * in `pointers_` from press to release. A raycast picks the topmost graphic, a walk up its parents
 * picks the handlers, and later moves and the release go to those same handlers wherever the
 * pointer is. Callbacks may destroy elements or move the selection, so liveness is checked again
 * between them, and a handler's destructor clears the pointers that registered systems hold to it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Live event systems (all on the main thread), so a handler going away can be forgotten by each.
std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> registry;
    return registry;
}

// Reads through the pointer, so it only tells whether a component still in memory is marked
// destroyed. Freed handlers are covered by `Forget`, which nulls the stored pointers.
bool Alive(const Component* component) {
    return component != nullptr && !component->IsDestroyed() && !component->Object().IsDestroyed();
}

// The nearest component at or above `object` whose handler accepts the step `accepts` asks about.
template <typename Accepts>
Component* NearestHandler(SceneObject* object, Accepts accepts) {
    // A disabled or refusing handler does not stop the climb: for a button inside a scroll view,
    // the press search can end at the button and the drag search at the scroll view.
    for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
        for (Component& component : o->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(&component);
            if (handler != nullptr && Alive(&component) && component.IsActiveAndEnabled() &&
                accepts(*handler)) {
                return &component;
            }
        }
    }
    return nullptr;
}

PointerHandler* AsHandler(Component* component) {
    return dynamic_cast<PointerHandler*>(component);
}

// Depth-first in draw order; the last hit wins, since later objects are drawn over earlier ones.
void CollectTopmost(SceneObject& object, glm::vec2 point, bool clipped, Graphic*& best) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    Rect rect;
    const bool hasRect = RectTransform::ScreenRectOf(object, rect);
    const bool inside = hasRect && rect.Contains(point);
    if (!clipped && inside) {
        for (Component& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(&component);
            if (graphic != nullptr && graphic->raycastTarget && graphic->IsEnabled() &&
                !graphic->IsDestroyed()) {
                best = graphic;
                break;
            }
        }
    }
    const RectMask* mask = object.GetComponent<RectMask>();
    // Children are tested even when the point is outside this object, unless an enabled mask here
    // clips them. `clipped` is passed by value, so it affects descendants and not siblings.
    if (mask != nullptr && mask->IsEnabled() && !inside) clipped = true;
    for (SceneObject& child : object.Children()) CollectTopmost(child, point, clipped, best);
}

}  // namespace

PointerHandler::~PointerHandler() {
    EventSystem::Forget(this);
}

EventSystem& EventSystem::Of(Engine& engine) {
    if (EventSystem* existing = Find(engine)) return *existing;
    SceneObject& object = engine.PersistentObjects().CreateObject("EventSystem");
    return object.AddComponent<EventSystem>();
}

EventSystem* EventSystem::Find(const Engine& engine) {
    for (EventSystem* system : Registry()) {
        if (&system->GetEngine() == &engine && !system->IsDestroyed()) return system;
    }
    return nullptr;
}

EventSystem::~EventSystem() {
    auto& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

void EventSystem::OnCreate() {
    Registry().push_back(this);
    // The hook captures `this`, so `OnDestroyed` has to remove it before the system goes away.
    hook_ = GetEngine().AddPhaseHook(FramePhase::Input, [this] { ProcessInput(); });
}

void EventSystem::OnDestroyed() {
    if (hook_) GetEngine().RemovePhaseHook(*hook_);
    hook_.reset();
    auto& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

void EventSystem::Forget(const PointerHandler* handler) {
    for (EventSystem* system : Registry()) {
        // Compares `PointerHandler` addresses, since with several bases the `Component` part of
        // the same element can lie elsewhere. Pointers are nulled but the finger's state stays, so
        // later steps just skip the missing element.
        if (system->selected_ != nullptr &&
            static_cast<const PointerHandler*>(system->selected_) == handler) {
            system->selected_ = nullptr;
        }
        for (auto& [finger, state] : system->pointers_) {
            if (state.pressHandler == handler) {
                state.press = nullptr;
                state.pressHandler = nullptr;
            }
            if (state.dragHandler == handler) {
                state.drag = nullptr;
                state.dragHandler = nullptr;
            }
        }
    }
}

SceneObject* EventSystem::CurrentSelection() const {
    return Alive(selected_) ? &selected_->Object() : nullptr;
}

void EventSystem::SetSelection(Selectable* selectable) {
    if (selectable == selected_) return;
    Selectable* previous = selected_;
    // Stored before any callback, so a nested call from `OnDeselect` sees the new value. If A is
    // being replaced by B and A's handler selects C, C stays selected and B gets no `OnSelect`.
    selected_ = selectable;
    if (Alive(previous)) previous->OnDeselect();
    // The old element's handler may have moved the selection again; only then is the new one told.
    if (selected_ == selectable && Alive(selectable)) selectable->OnSelect();
}

Graphic* EventSystem::RaycastTopmost(glm::vec2 point) const {
    Engine& engine = GetEngine();
    std::vector<std::pair<int, SceneObject*>> canvases;
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentObjects()}) {
        for (SceneObject& root : scene->Roots()) {
            const Canvas* canvas = root.GetComponent<Canvas>();
            if (canvas != nullptr && canvas->IsEnabled() && root.ActiveSelf() && !root.IsDestroyed()) {
                canvases.emplace_back(canvas->sortOrder, &root);
            }
        }
    }
    // Later hits replace earlier ones, so the highest order wins. The stable sort keeps gathering
    // order on ties, which puts a persistent canvas over one of the active scene at equal order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Graphic* best = nullptr;
    for (const auto& [order, root] : canvases) CollectTopmost(*root, point, false, best);
    return best;
}

Component* EventSystem::PressTargetAt(glm::vec2 point) const {
    Graphic* target = RaycastTopmost(point);
    if (target == nullptr) return nullptr;
    return NearestHandler(&target->Object(), [](const PointerHandler& h) { return h.HandlesPress(); });
}

bool EventSystem::IsPointerOverUi(int fingerId) const {
    const auto it = pointers_.find(fingerId);
    return it != pointers_.end() && it->second.overUi;
}

PointerEvent EventSystem::EventFor(int fingerId, const PointerState& state, glm::vec2 position) const {
    PointerEvent event;
    event.fingerId = fingerId;
    event.position = position;
    event.pressPosition = state.pressPosition;
    event.delta = position - state.lastPosition;
    return event;
}

void EventSystem::ProcessInput() {
    if (!IsActiveAndEnabled()) return;
    if (selected_ != nullptr && !Alive(selected_)) selected_ = nullptr;
    // States that ended in the previous step are dropped only now, which keeps `IsPointerOverUi`
    // answering for a finger on the frame it lifts.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        it = it->second.ended ? pointers_.erase(it) : std::next(it);
    }

    const Input& input = GetEngine().Input();
    // A copy (handlers may change the input's list), kept so that it is not allocated every frame.
    touches_ = input.Touches();
    const std::vector<Touch>& touches = touches_;
    // A finger the input no longer lists (its state was reset) ends as cancelled.
    for (auto& [finger, state] : pointers_) {
        if (input.FindTouch(finger) == nullptr && !state.ended) {
            Touch gone;
            gone.fingerId = finger;
            gone.position = state.lastPosition;
            gone.phase = TouchPhase::Canceled;
            Release(gone, true);
        }
    }
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(touch);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
                Release(touch, false);
                break;
            case TouchPhase::Canceled:
                Release(touch, true);
                break;
        }
    }
    if (input.ScrollDelta() != glm::vec2(0.0f)) Scroll(input.MousePosition(), input.ScrollDelta());
    DeliverText();
}

void EventSystem::Press(const Touch& touch) {
    auto existing = pointers_.find(touch.fingerId);
    // A new press on a finger still held first ends the old one as cancelled, at its last
    // position, so the old handlers get their closing calls before the state is reset.
    if (existing != pointers_.end() && !existing->second.ended) {
        Touch stale = touch;
        stale.position = existing->second.lastPosition;
        Release(stale, true);
    }
    PointerState& state = pointers_[touch.fingerId];
    state = PointerState{};
    state.pressPosition = touch.position;
    state.lastPosition = touch.position;

    Graphic* target = RaycastTopmost(touch.position);
    state.overUi = target != nullptr;
    if (target == nullptr) {
        SetSelection(nullptr);
        return;
    }
    state.press = NearestHandler(&target->Object(), [](const PointerHandler& h) { return h.HandlesPress(); });
    state.pressHandler = AsHandler(state.press);
    state.drag = NearestHandler(&target->Object(), [](const PointerHandler& h) { return h.HandlesDrag(); });
    state.dragHandler = AsHandler(state.drag);
    state.eligibleForClick = state.press != nullptr;

    auto* selectable = dynamic_cast<Selectable*>(state.press);
    // A press on anything but an interactable `Selectable` clears the selection. This runs before
    // `OnPointerDown`, so the old selection has been told of its loss before the new element hears
    // of the press.
    SetSelection(selectable != nullptr && selectable->IsInteractable() ? selectable : nullptr);

    // Handlers run one at a time and may change the scene; the state is looked up again after each.
    const PointerEvent event = EventFor(touch.fingerId, state, touch.position);
    if (Alive(state.press)) state.pressHandler->OnPointerDown(event);
    PointerState& after = pointers_[touch.fingerId];
    if (Alive(after.drag)) after.dragHandler->OnInitializePotentialDrag(event);
}

void EventSystem::Move(int fingerId, glm::vec2 position) {
    auto it = pointers_.find(fingerId);
    if (it == pointers_.end() || it->second.ended) return;
    if (position == it->second.lastPosition && it->second.dragging) return;
    if (!it->second.dragging) {
        // Measured from the press position, so slow movement adds up, and compared squared. With a
        // threshold of 10, an offset of (6, 7) gives 85 and waits; (6, 8) gives 100 and starts the
        // drag.
        const glm::vec2 moved = position - it->second.pressPosition;
        if (it->second.drag == nullptr ||
            moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold) {
            it->second.lastPosition = position;
            return;
        }
        PointerState& state = it->second;
        state.dragging = true;
        // A drag taken by another element than the pressed one is no click.
        if (state.drag != state.press) state.eligibleForClick = false;
        PointerEvent begin = EventFor(fingerId, state, position);
        // The begin event carries the whole offset since the press, while the `OnDrag` that
        // follows in the same step carries only the part since the last position.
        begin.delta = moved;
        if (Alive(state.drag)) state.dragHandler->OnBeginDrag(begin);
    }
    PointerState& state = pointers_[fingerId];
    const PointerEvent event = EventFor(fingerId, state, position);
    state.lastPosition = position;
    if (Alive(state.drag)) state.dragHandler->OnDrag(event);
}

void EventSystem::Release(const Touch& touch, bool canceled) {
    auto it = pointers_.find(touch.fingerId);
    if (it == pointers_.end() || it->second.ended) return;
    // The final position is played as a move first, so a drag gets its last step, or even begins,
    // before it ends. It also brings `lastPosition` to the release point, so the event below has a
    // zero delta.
    Move(touch.fingerId, touch.position);
    PointerState& state = pointers_[touch.fingerId];
    state.ended = true;
    const PointerEvent event = EventFor(touch.fingerId, state, touch.position);
    if (state.dragging && Alive(state.drag)) state.dragHandler->OnEndDrag(event);
    if (!Alive(state.press)) return;
    // A cancelled press still gets `OnPointerUp`, so down and up stay paired; only the click is
    // withheld.
    state.pressHandler->OnPointerUp(event);
    if (canceled || !state.eligibleForClick || !Alive(state.press)) return;
    // The raycast is repeated after `OnPointerUp`: a click needs the pressed element to be what a
    // new press at this point would reach.
    if (PressTargetAt(touch.position) == state.press) state.pressHandler->OnPointerClick(event);
}

void EventSystem::Scroll(glm::vec2 point, glm::vec2 delta) {
    Graphic* target = RaycastTopmost(point);
    if (target == nullptr) return;
    Component* handler =
        NearestHandler(&target->Object(), [](const PointerHandler& h) { return h.HandlesScroll(); });
    if (handler == nullptr) return;
    // The wheel has no press behind it, so the press position is simply the pointer's own.
    PointerEvent event;
    event.fingerId = Input::kMouseFinger;
    event.position = point;
    event.pressPosition = point;
    event.scrollDelta = delta;
    AsHandler(handler)->OnScroll(event);
}

void EventSystem::DeliverText() {
    if (!Alive(selected_)) return;
    const Input& input = GetEngine().Input();
    // Within one frame: deletions first, then the typed text, then the keys that end the edit.
    for (Key key : {Key::Backspace, Key::Delete}) {
        // `selected_` is read afresh for each call, since a handler may move the selection and
        // later input then goes to the new element. For an input field, Backspace and a typed "c"
        // in one frame turn "ab" into "ac".
        if (input.KeyPressed(key) && Alive(selected_)) selected_->OnKey(key);
    }
    if (!input.TypedText().empty() && Alive(selected_)) selected_->OnTextInput(input.TypedText());
    for (Key key : {Key::Enter, Key::Tab}) {
        if (input.KeyPressed(key) && Alive(selected_)) selected_->OnKey(key);
    }
}

}  // namespace engine
