#pragma once
// Reports colliders entering the box of the BoxCollider on the same object. Checked once per frame
// after the OnFrame step: a collider that overlaps the box now and did not at the last check has
// entered (once; staying inside reports nothing more). While the volume is hidden it checks nothing
// and forgets what was inside, so on being shown again everything inside counts as entering.
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/base/Event.h"

namespace engine {

class BoxCollider;

class TriggerVolume : public Component {
public:
    // Raised after OnColliderEntered.
    Event<BoxCollider&> colliderEntered;

    // Runs one check now (the engine runs it every frame).
    void Check();

protected:
    virtual void OnColliderEntered(BoxCollider& other) { (void)other; }

    void OnShown() override;
    void OnHidden() override;
    void OnDestroyed() override;

private:
    void StopChecking();

    PhaseHookId hook_ = 0;
    bool warnedNoBox_ = false;
    // Compared by address only: never dereferenced, as they may be gone since the last check.
    std::vector<const BoxCollider*> inside_;
    std::vector<const BoxCollider*> before_;
    std::vector<BoxCollider*> colliders_;
    std::vector<BoxCollider*> overlapping_;
};

}  // namespace engine
