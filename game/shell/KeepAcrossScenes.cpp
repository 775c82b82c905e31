/*
 * Marks the owning object persistent as soon as the component is created.
 */
#include "game/shell/KeepAcrossScenes.h"

#include "engine/SceneObject.h"

void KeepAcrossScenes::OnCreate() {
    Object().MarkPersistent();
}
