#include "shell/StaticManagersControllers.h"

#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "shell/ShellLinks.h"

void StaticManagersControllers::OnCreate() {
    if (imStaticManagersControllersObject != nullptr && imStaticManagersControllersObject != this) {
        engine::Log::Info("StaticManagersControllers: managers exist already, destroying the copy");
        engine::Destroy(Object());
        return;
    }
    imStaticManagersControllersObject = this;
    Object().MarkPersistent();
    for (engine::SceneObject* child : Object().Children().Snapshot()) child->SetActive(true);
    HandMessageClientToNetwork(Object());
}

void StaticManagersControllers::OnDestroyed() {
    if (imStaticManagersControllersObject == this) imStaticManagersControllersObject = nullptr;
}
