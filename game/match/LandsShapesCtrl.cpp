/*
 * Switches the shape icons of a board through a table indexed by the board shape, so the order of
 * its rows must match the shape numbers.
 */
#include "game/match/LandsShapesCtrl.h"

#include "engine/SceneObject.h"

namespace {

struct LandShapes {
    bool square;
    bool triangle;
    bool rhombus;
};

// By board shape: cube, pyramid, rhombus, shed, square, triangle.
constexpr LandShapes kShapesByBoard[] = {
    {true, false, false}, {false, true, false}, {false, false, true},
    {true, true, false},  {true, false, false}, {false, true, false},
};

}  // namespace

void LandsShapesCtrl::SetLandsShape(std::uint16_t boardShapeTag) {
    LandShapes shown{false, false, false};
    // Starting from all hidden covers numbers past the table; 3, for example, shows square and
    // triangle.
    if (boardShapeTag < std::size(kShapesByBoard)) shown = kShapesByBoard[boardShapeTag];
    for (engine::SceneObject* child : Object().Children().Snapshot()) {
        if (child->name == "Square") child->SetActive(shown.square);
        if (child->name == "Triangle") child->SetActive(shown.triangle);
        if (child->name == "Rhombus") child->SetActive(shown.rhombus);
    }
}
