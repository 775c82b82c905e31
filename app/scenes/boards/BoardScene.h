#pragma once
// The twelve board scenes ("CubeBoard_54" ... "TriangleBoard_49"), built from the shared board
// geometry: the board with its lines (thin bars with colliders, under their face or edge group) and
// lands (in land order), the face markers, the camera, the face trigger, and the match's interface.
#include <string_view>

namespace engine {
class Scene;
}

void BuildBoardScene(engine::Scene& scene, std::string_view boardName);
