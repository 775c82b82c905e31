#pragma once
// The scene asset behind CtrLinesLandsColorTextures: nine swatch models (a square land inside four
// border lines) in a 3 x 3 arrangement before a camera that sees exactly that arrangement, under one
// holder. Adds the holder under `parent` and the component on it; the component moves the holder far
// away, to the scene's root, the first time a picture shows a swatch. A scene with two rigs names
// the second holder otherwise, so that scripts tell them apart there.
#include <string>

namespace engine {
class SceneObject;
}
class CtrLinesLandsColorTextures;

CtrLinesLandsColorTextures& AddColorSwatchRig(engine::SceneObject& parent,
                                              std::string holderName = "LinesLandsColorTextures_x9_Holder");
