/*
 * Operates the UI through injected touches, text and keys instead of calling its components
 * directly. A path is resolved to an object, CanClick works out whether a press at its centre
 * would reach it, and Click then taps that point. Input is injected first and a frame stepped
 * after it, which Tap, Drag and Type do themselves; TouchBegin, TouchMove and TouchEnd leave the
 * stepping to the caller. Checked actions return a UiResult whose error names the obstacle.
 */
#include "platform/headless/HeadlessUiDriver.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/headless/UiPath.h"

namespace engine {

namespace {

UiResult Fail(std::string error) {
    UiResult result;
    result.error = std::move(error);
    return result;
}

UiResult Success() {
    UiResult result;
    result.ok = true;
    return result;
}

// The highest ancestor (or the object itself) that is not shown by its own flag.
const SceneObject* HiddenAncestor(const SceneObject& object) {
    const SceneObject* hidden = nullptr;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        // Overwritten on the way up, so the match nearest the root is left; null when every flag
        // is on.
        if (!o->ActiveSelf()) hidden = o;
    }
    return hidden;
}

std::string Describe(const Rect& rect) {
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) +
           " x " + std::to_string(rect.height) + ")";
}

}  // namespace

// The step callback refers to the harness, so the harness must outlive the driver.
HeadlessUiDriver::HeadlessUiDriver(HeadlessHarness& harness)
    : HeadlessUiDriver(harness.GetEngine(), [&harness] { harness.Step(1); }) {}

HeadlessUiDriver::HeadlessUiDriver(Engine& engine, StepFrame stepFrame)
    : engine_(engine), stepFrame_(std::move(stepFrame)) {
    // The result is dropped; the call is made for its effect on the engine, since CanClick and
    // Type only use Find and fail when it gives null.
    EventSystem::Of(engine_);
}

SceneObject* HeadlessUiDriver::Find(std::string_view path, std::string* why) const {
    return UiPath::Resolve(engine_, path, why);
}

// The checks run from plain causes to subtle ones, so the message gives the most direct reason: a
// hidden object is reported as hidden, not as a missed raycast.
UiResult HeadlessUiDriver::CanClick(std::string_view path) const {
    std::string why;
    SceneObject* object = Find(path, &why);
    if (object == nullptr) return Fail(why);
    if (!object->ActiveInHierarchy()) {
        const SceneObject* hidden = HiddenAncestor(*object);
        return Fail("\"" + std::string(path) + "\" is hidden (\"" +
                    (hidden != nullptr ? UiPath::Of(*hidden) : UiPath::Of(*object)) + "\" is not shown)");
    }
    Rect rect;
    if (!RectTransform::ScreenRectOf(*object, rect))
        return Fail("\"" + std::string(path) + "\" is not on a canvas");
    const glm::vec2 centre = rect.Center();
    const glm::vec2 screen = glm::vec2(engine_.Platform().ScreenSize());
    // Only the centre counts, so an object partly off screen passes. The edges are included: on a
    // 720 wide screen a centre at x = 720 passes and one at 721 fails.
    if (rect.IsEmpty() || centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) {
        return Fail("\"" + std::string(path) + "\" is off screen or empty: " + Describe(rect));
    }
    // Starts at the parent, so a mask on the object itself is not considered. An item spanning x
    // 280 to 340 in a mask that ends at 300 fails, as its centre is 310, although its left part
    // shows.
    for (const SceneObject* o = object->Parent(); o != nullptr; o = o->Parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        Rect maskRect;
        if (mask != nullptr && mask->IsEnabled() && RectTransform::ScreenRectOf(*o, maskRect) &&
            !maskRect.Contains(centre)) {
            return Fail("the centre of \"" + std::string(path) + "\" is clipped by the mask of \"" +
                        UiPath::Of(*o) + "\"");
        }
    }
    const EventSystem* events = EventSystem::Find(engine_);
    if (events == nullptr) return Fail("the engine has no event system");
    const Graphic* topmost = events->RaycastTopmost(centre);
    if (topmost == nullptr) {
        return Fail("no raycast target under the centre of \"" + std::string(path) +
                    "\" (no enabled graphic, or clipped)");
    }
    // The graphic on top and the component that takes the press can belong to different objects,
    // so both are looked up.
    Component* target = events->PressTargetAt(centre);
    const bool underObject = topmost->Object().IsSelfOrDescendantOf(*object);
    // Note the direction: the named object lies in the target's object. This accepts the path of a
    // label inside a button, because the button takes the press.
    const bool reachesObject = target != nullptr && object->IsSelfOrDescendantOf(target->Object());
    if (!underObject && !reachesObject) {
        // Here the press falls through to an ancestor, such as the panel behind an object without
        // a graphic of its own. That gets its own message, since nothing covers the object.
        if (object->IsSelfOrDescendantOf(topmost->Object())) {
            return Fail("\"" + std::string(path) +
                        "\" has no raycast target at its centre (the press lands on \"" +
                        UiPath::Of(topmost->Object()) + "\")");
        }
        return Fail("\"" + std::string(path) + "\" is covered by \"" + UiPath::Of(topmost->Object()) + "\"");
    }
    if (target == nullptr) return Fail("nothing at \"" + std::string(path) + "\" takes presses");
    // The graphic hit belongs to the object, but another component takes the press, for example a
    // button in the middle of a named panel.
    if (!reachesObject) {
        return Fail("the press at the centre of \"" + std::string(path) + "\" goes to \"" +
                    UiPath::Of(target->Object()) + "\"");
    }
    // A target that is not a Selectable has no such state and passes.
    const auto* selectable = dynamic_cast<const Selectable*>(target);
    if (selectable != nullptr && !selectable->IsInteractable()) {
        return Fail("\"" + UiPath::Of(target->Object()) + "\" is not interactable");
    }
    return Success();
}

UiResult HeadlessUiDriver::Click(std::string_view path) {
    UiResult check = CanClick(path);
    if (!check) return check;
    Rect rect;
    // Neither result is checked: CanClick has just succeeded with both, and no frame has run
    // since.
    RectTransform::ScreenRectOf(*Find(path), rect);
    const ScreenPoint centre = ScreenPoint::Pixels(rect.Center().x, rect.Center().y);
    Tap(centre);
    // Success means the tap was sent to a reachable target, not that anything reacted to it.
    return check;
}

UiResult HeadlessUiDriver::Type(std::string_view path, std::string_view text, bool submit) {
    std::string why;
    SceneObject* object = Find(path, &why);
    if (object == nullptr) return Fail(why);
    auto* field = object->GetComponent<InputField>();
    if (field == nullptr) return Fail("\"" + std::string(path) + "\" has no input field");
    UiResult clicked = Click(path);
    if (!clicked) return clicked;
    const EventSystem* events = EventSystem::Find(engine_);
    // Typed text carries no target, so without the focus it could not be expected to land in this
    // field.
    if (events == nullptr || events->CurrentSelectable() != field || !field->IsFocused()) {
        return Fail("\"" + std::string(path) + "\" did not take the focus");
    }
    engine_.Input().InjectText(text);
    // The text gets a frame of its own, so it is handled before Enter arrives.
    stepFrame_();
    if (submit) {
        engine_.Input().InjectKey(Key::Enter);
        stepFrame_();
    }
    return Success();
}

UiResult HeadlessUiDriver::ReadText(std::string_view path) const {
    std::string why;
    SceneObject* object = Find(path, &why);
    if (object == nullptr) return Fail(why);
    UiResult result = Success();
    // The object's own text wins over an input field, and that over a button's label. Visibility
    // is not checked here, unlike in CanClick.
    if (const auto* text = object->GetComponent<Text>()) {
        result.text = text->text;
    } else if (const auto* field = object->GetComponent<InputField>()) {
        result.text = field->DisplayedText();
    } else if (const Text* label = object->GetComponent<Button>() != nullptr
                                       ? object->GetComponentInChildren<Text>(true)
                                       : nullptr) {
        // A button reads as its label.
        result.text = label->text;
    } else {
        return Fail("\"" + std::string(path) + "\" has no text");
    }
    return result;
}

glm::vec2 HeadlessUiDriver::ToPixels(ScreenPoint point) const {
    if (!point.fraction) return point.value;
    // On a 720 x 1280 screen the fraction (0.5, 0.25) becomes (360, 320).
    return point.value * glm::vec2(engine_.Platform().ScreenSize());
}

void HeadlessUiDriver::TouchBegin(ScreenPoint at, int fingerId) {
    engine_.Input().InjectTouchBegin(fingerId, ToPixels(at));
}

void HeadlessUiDriver::TouchMove(ScreenPoint to, int fingerId) {
    engine_.Input().InjectTouchMove(fingerId, ToPixels(to));
}

void HeadlessUiDriver::TouchEnd(ScreenPoint at, int fingerId) {
    engine_.Input().InjectTouchEnd(fingerId, ToPixels(at));
}

void HeadlessUiDriver::Tap(ScreenPoint at, int fingerId) {
    TouchBegin(at, fingerId);
    // Press and release fall in separate frames, so the UI sees the finger down before it lifts.
    stepFrame_();
    TouchEnd(at, fingerId);
    stepFrame_();
}

void HeadlessUiDriver::Drag(ScreenPoint from, ScreenPoint to, int frames, int fingerId) {
    // Both ends are converted once, so a change of screen size during the drag does not bend the
    // path.
    const glm::vec2 start = ToPixels(from);
    const glm::vec2 end = ToPixels(to);
    TouchBegin(ScreenPoint::Pixels(start.x, start.y), fingerId);
    stepFrame_();
    // At least one move is made, which also keeps the division below from being by zero.
    const int steps = frames < 1 ? 1 : frames;
    for (int i = 1; i <= steps; ++i) {
        // From x = 100 to 300 in 4 steps the finger goes to 150, 200, 250 and 300. The last move
        // is at the end point, so the release adds no jump; with press and release this takes 6
        // frames.
        const glm::vec2 p = start + (end - start) * (static_cast<float>(i) / static_cast<float>(steps));
        TouchMove(ScreenPoint::Pixels(p.x, p.y), fingerId);
        stepFrame_();
    }
    TouchEnd(ScreenPoint::Pixels(end.x, end.y), fingerId);
    stepFrame_();
}

}  // namespace engine
