#include "app/scenes/PlaceholderScene.h"

#include "app/scenes/UiKit.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

void BuildPlaceholderScene(engine::Scene& scene) {
    engine::SceneObject& canvas = ui_kit::AddCanvasRoot(scene, "Canvas");
    engine::SceneObject& backdrop = canvas.CreateChild("Backdrop");
    ui_kit::Stretch(backdrop);
    ui_kit::AddImage(backdrop, engine::Color::FromBytes(40, 44, 60));
}
