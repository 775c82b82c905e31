#pragma once
// The first scene: the start controller, and the persistent managers object (scenes manager,
// notifications, sound player, ads controller and the network's managers), each manager on a
// hidden child that StaticManagersControllers shows once.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

void BuildStartScene(engine::Scene& scene);
// The persistent managers object, named "PersistentManagers", as a root of `scene`.
engine::SceneObject& BuildPersistentManagers(engine::Scene& scene);
