#pragma once
// A perspective camera looking along its object's +z. Screen points are pixels from the lower left
// corner of what it draws into: its target texture when it has one, else the screen.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/math/Ray.h"
#include "engine/scene3d/RenderTexture.h"
#include "engine/ui/Color.h"

namespace engine {

class Camera : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Empty: the camera draws to the screen.
    RenderTexture targetTexture;
    // What a screen camera's frame shows where no mesh is (render textures start transparent).
    Color background = Color(0.0f, 0.0f, 0.0f, 1.0f);

    // The target texture's size, else the screen's.
    glm::vec2 PixelSize() const;
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // From the near plane through the screen pixel.
    Ray ScreenPointToRay(const glm::vec2& screenPixel) const;
    // x and y in screen pixels; z the distance in front of the camera along its view (negative
    // behind it, where x and y mean nothing).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
};

}  // namespace engine
