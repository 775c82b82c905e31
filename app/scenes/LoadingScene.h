#pragma once
// The scene between any two scenes: a backdrop and three lists of loading panels (tips and
// pictures), each panel hidden until the loading controller picks it.
namespace engine {
class Scene;
}

void BuildLoadingScene(engine::Scene& scene);
