#pragma once
// On the persistent managers object of the start scene. The first copy survives every scene change
// and wakes the managers on its children (hidden in the scene, so a second copy never wakes them);
// a later copy (the start scene loaded again) destroys itself with everything on it.
// Add it last when building the object: it acts as soon as it is created.
#include "engine/Component.h"

class StaticManagersControllers : public engine::Component {
public:
    static inline StaticManagersControllers* imStaticManagersControllersObject = nullptr;

protected:
    void OnCreate() override;
    void OnDestroyed() override;
};
