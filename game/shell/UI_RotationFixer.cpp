/*
 * Recomputes anchors from the parent's size, once on creation and again on request. It needs a
 * RectTransform on both the object and its parent; each missing piece has its own numbered warning
 * and leaves the layout alone.
 */
#include "game/shell/UI_RotationFixer.h"

#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"

void UI_RotationFixer::OnCreate() {
    rectTransform = Object().GetComponent<engine::RectTransform>();
    RectTransformDimensionsChange();
}

void UI_RotationFixer::RectTransformDimensionsChange() {
    if (rectTransform == nullptr) {
        engine::Log::Warning("UI_RotationFixer: Error 1 on fixing rotation...");
        return;
    }
    engine::SceneObject* parent = Object().Parent();
    if (parent == nullptr) {
        engine::Log::Warning("UI_RotationFixer: Error 2 on fixing rotation...");
        return;
    }
    auto* parentRect = parent->GetComponent<engine::RectTransform>();
    if (parentRect == nullptr) {
        engine::Log::Warning("UI_RotationFixer: Error 3 on fixing rotation...");
        return;
    }
    const engine::SceneObject* grandparent = parent->Parent();
    engine::Log::Info("UI_RotationFixer: Start fixing rotation of " + Object().name + " on " +
                      (grandparent != nullptr ? grandparent->name : std::string()));
    const glm::vec2 size = parentRect->Size();
    // Avoids a division by zero below; a parent not laid out yet keeps the old anchors.
    if (size.y <= 0.0f || size.x <= 0.0f) return;
    const float r = size.x / size.y;
    // For a parent of 200 x 100, r is 2 and the anchors span 0.25 to 0.75 and -0.5 to 1.5. That is
    // 100 wide and 200 high, which covers 200 x 100 after the quarter turn.
    rectTransform->anchorMin = {0.5f - 0.5f / r, 0.5f - 0.5f * r};
    rectTransform->anchorMax = {0.5f + 0.5f / r, 0.5f + 0.5f * r};
    rectTransform->SetAnchoredPosition({0, 0});
    rectTransform->offsetMin = {0, 0};
    rectTransform->offsetMax = {0, 0};
}
