#pragma once
// A box the ray casts and trigger volumes see, turned and scaled with its object.
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/math/OrientedBox.h"

namespace engine {

class BoxCollider : public Component {
public:
    // In the object's own space.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    // A trigger is passed through by ray casts; trigger volumes use it as their box.
    bool isTrigger = false;

    // The box in world space.
    OrientedBox WorldBox() const;
};

}  // namespace engine
