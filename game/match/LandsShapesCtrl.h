#pragma once
// The land shapes a board is made of, as icons: its direct children "Square", "Triangle" and
// "Rhombus" are shown or hidden by the board shape; any other child is left alone.
#include <cstdint>

#include "engine/Component.h"

class LandsShapesCtrl : public engine::Component {
public:
    // A value that is no board shape (the any-shape search value among them) hides all three.
    void SetLandsShape(std::uint16_t boardShapeTag);
};
