#pragma once
// The login scene: the main buttons, the forms with their five fields, the first-start language
// choice and the daily gift panel, laid out on the 720 x 1280 portrait canvas.
namespace engine {
class Scene;
}

void BuildLoginScene(engine::Scene& scene);
