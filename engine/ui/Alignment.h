#pragma once
// A place inside a rectangle, by rows (upper, middle, lower) and columns (left, centre, right):
// where a text sits in its rectangle, where a list puts its block of children.
namespace engine {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
