/*
 * Keeps a single managers object through a static pointer: the first instance claims it, becomes
 * persistent and activates its children, while a later one returns before touching them.
 */
#include "game/shell/StaticManagersControllers.h"

#include "engine/SceneObject.h"
#include "engine/base/Log.h"

void StaticManagersControllers::OnCreate() {
    if (imStaticManagersControllersObject != nullptr && imStaticManagersControllersObject != this) {
        engine::Log::Info("StaticManagersControllers: managers exist already, destroying the copy");
        engine::Destroy(Object());
        return;
    }
    imStaticManagersControllersObject = this;
    Object().MarkPersistent();
    // Waking the message client's holder hands the client to the network manager.
    for (engine::SceneObject* child : Object().Children().Snapshot()) child->SetActive(true);
}

void StaticManagersControllers::OnDestroyed() {
    // A destroyed copy never owned the pointer, so the first instance stays registered.
    if (imStaticManagersControllersObject == this) imStaticManagersControllersObject = nullptr;
}
