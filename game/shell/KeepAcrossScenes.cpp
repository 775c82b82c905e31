#include "shell/KeepAcrossScenes.h"

#include "engine/SceneObject.h"

void KeepAcrossScenes::OnCreate() {
    Object().MarkPersistent();
}
