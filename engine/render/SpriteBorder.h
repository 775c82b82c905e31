#pragma once
// The edges of a picture, in its own pixels, that a nine-slice draw keeps at their size: corners
// stay, edges stretch along one axis, the middle stretches both ways. All zero: the picture simply
// stretches over its rectangle.
namespace engine {

struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsEmpty() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

}  // namespace engine
