#pragma once
// Lays a panel's lists and grids out at once (outer ones first), so a panel shown in this frame
// already has its buttons where they will be drawn when the next press arrives; the layouts
// themselves only run at the frame step, after input.
#include "engine/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ListLayout.h"

namespace lobby {

inline void RefreshLayouts(engine::SceneObject& root) {
    for (int pass = 0; pass < 2; ++pass) {
        for (engine::ListLayout* list : root.GetComponentsInChildren<engine::ListLayout>(true))
            list->Rebuild();
        for (engine::GridLayout* grid : root.GetComponentsInChildren<engine::GridLayout>(true))
            grid->Rebuild();
    }
}

}  // namespace lobby
