#include "engine/scene3d/TriggerVolume.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene3d/BoxCollider.h"

namespace engine {

void TriggerVolume::OnShown() {
    if (hook_ == 0) hook_ = GetEngine().AddPhaseHook(FramePhase::AfterFrame, [this] { Check(); });
}

void TriggerVolume::OnHidden() {
    StopChecking();
    inside_.clear();
}

void TriggerVolume::OnDestroyed() {
    StopChecking();
}

void TriggerVolume::StopChecking() {
    if (hook_ != 0) GetEngine().RemovePhaseHook(hook_);
    hook_ = 0;
}

void TriggerVolume::Check() {
    // Destroying is deferred to the end of the frame; a destroyed volume already reports nothing.
    if (IsDestroyed() || Object().IsDestroyed() || !IsActiveAndEnabled()) return;
    const BoxCollider* own = Object().GetComponent<BoxCollider>();
    if (own == nullptr) {
        if (!warnedNoBox_)
            Log::Warning(Format("TriggerVolume: \"{0}\" has no box collider", Object().Path()));
        warnedNoBox_ = true;
        return;
    }
    // The lists are members so that a check allocates nothing once they have grown.
    std::vector<BoxCollider*>& overlapping = overlapping_;
    overlapping.clear();
    if (own->IsActiveAndEnabled()) {
        const OrientedBox box = own->WorldBox();
        GetEngine().FindComponentsOfType(colliders_);
        for (BoxCollider* other : colliders_) {
            if (other == own || !other->IsActiveAndEnabled()) continue;
            if (box.Overlaps(other->WorldBox())) overlapping.push_back(other);
        }
    }
    before_.swap(inside_);
    inside_.assign(overlapping.begin(), overlapping.end());
    // By index: a handler that checks this volume again refills the lists.
    for (std::size_t i = 0; i < overlapping_.size(); ++i) {
        BoxCollider* other = overlapping_[i];
        if (std::find(before_.begin(), before_.end(), other) != before_.end()) continue;
        // A handler may hide this volume or another collider: report only what is still there.
        if (!IsActiveAndEnabled()) return;
        if (!other->IsActiveAndEnabled()) continue;
        OnColliderEntered(*other);
        colliderEntered.Invoke(*other);
    }
}

}  // namespace engine
