#pragma once
// One pointer step as the event system hands it to a handler.
#include <glm/vec2.hpp>

namespace engine {

class SceneObject;

struct PointerEvent {
    // The touch's finger (Input::kMouseFinger for the mouse).
    int fingerId = 0;
    // Screen pixels from the lower left corner.
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // Movement since the previous drag step; for the begin step, since the press.
    glm::vec2 delta{0.0f};
    // Wheel movement, for scroll steps (y: away from the user is positive).
    glm::vec2 scrollDelta{0.0f};
};

}  // namespace engine
