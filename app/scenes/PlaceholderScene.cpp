/*
 * Fills a scene with one plain coloured backdrop and adds no controller or input.
 */
#include "app/scenes/PlaceholderScene.h"

#include "app/scenes/UiKit.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

void BuildPlaceholderScene(engine::Scene& scene) {
    engine::SceneObject& canvas = ui_kit::AddCanvasRoot(scene, "Canvas");
    ui_kit::AddBackdrop(canvas, "Backdrop", engine::Color::FromBytes(40, 44, 60));
}
