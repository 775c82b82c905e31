#pragma once
// Where grid and list layouts put their children, free of scene objects. Positions are the upper
// left corners of the children in reference pixels, measured from the container's upper left
// corner: x to the right, y downward.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Alignment.h"

namespace engine {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// The corner the first cell takes; cells then fill rows away from it (Arabic grids start at the upper right).
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

struct GridSettings {
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    Padding padding;
    GridCorner startCorner = GridCorner::UpperLeft;
    // Columns per row; 0 fits as many as the container's width takes (at least one).
    int columnCount = 0;
};

int GridColumns(const GridSettings& settings, glm::vec2 containerSize);
std::vector<glm::vec2> GridCellPositions(const GridSettings& settings, glm::vec2 containerSize,
                                         int cellCount);
// The container size that holds `cellCount` cells with the padding.
glm::vec2 GridContentSize(const GridSettings& settings, glm::vec2 containerSize, int cellCount);

struct ListSettings {
    bool vertical = true;
    float spacing = 0.0f;
    Padding padding;
    // Where the block of children sits along the axis, and each child across it.
    Alignment alignment = Alignment::UpperLeft;
};

std::vector<glm::vec2> ListChildPositions(const ListSettings& settings, glm::vec2 containerSize,
                                          const std::vector<glm::vec2>& childSizes);
glm::vec2 ListContentSize(const ListSettings& settings, const std::vector<glm::vec2>& childSizes);

}  // namespace engine
