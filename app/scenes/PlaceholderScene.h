#pragma once
// A scene not built yet: a canvas with a backdrop, so scene flow can reach it.
namespace engine {
class Scene;
}

void BuildPlaceholderScene(engine::Scene& scene);
