#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The alignment as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1 bottom.
glm::vec2 AlignmentFractions(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

int GridColumns(const GridSpec& spec, glm::vec2 containerSize) {
    if (spec.columnCount > 0) return spec.columnCount;
    const float available = containerSize.x - spec.padding.left - spec.padding.right;
    const float pitch = spec.cellSize.x + spec.spacing.x;
    if (pitch <= 0.0f) return 1;
    // A small tolerance so a width made for exactly n cells fits n despite rounding; a bound so
    // degenerate cells cannot overflow the count.
    const float fits = std::floor((available + spec.spacing.x + 0.001f) / pitch);
    if (!(fits >= 1.0f)) return 1;
    return static_cast<int>(std::min(fits, 100000.0f));
}

std::vector<glm::vec2> GridCellPositions(const GridSpec& spec, glm::vec2 containerSize, int cellCount) {
    std::vector<glm::vec2> positions;
    if (cellCount <= 0) return positions;
    positions.reserve(static_cast<size_t>(cellCount));
    const int columns = GridColumns(spec, containerSize);
    const bool fromRight = spec.startCorner == GridCorner::UpperRight || spec.startCorner == GridCorner::LowerRight;
    const bool fromBottom = spec.startCorner == GridCorner::LowerLeft || spec.startCorner == GridCorner::LowerRight;
    const glm::vec2 pitch = spec.cellSize + spec.spacing;
    for (int i = 0; i < cellCount; ++i) {
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        const float x = fromRight ? containerSize.x - spec.padding.right - spec.cellSize.x - column * pitch.x
                                  : spec.padding.left + column * pitch.x;
        const float y = fromBottom ? containerSize.y - spec.padding.bottom - spec.cellSize.y - row * pitch.y
                                   : spec.padding.top + row * pitch.y;
        positions.emplace_back(x, y);
    }
    return positions;
}

glm::vec2 GridContentSize(const GridSpec& spec, glm::vec2 containerSize, int cellCount) {
    const int columns = GridColumns(spec, containerSize);
    const int shownColumns = std::min(columns, std::max(cellCount, 0));
    const int rows = cellCount <= 0 ? 0 : (cellCount + columns - 1) / columns;
    auto span = [](int n, float cell, float gap) { return n <= 0 ? 0.0f : n * cell + (n - 1) * gap; };
    return {spec.padding.left + spec.padding.right + span(shownColumns, spec.cellSize.x, spec.spacing.x),
            spec.padding.top + spec.padding.bottom + span(rows, spec.cellSize.y, spec.spacing.y)};
}

glm::vec2 ListContentSize(const ListSpec& spec, const std::vector<glm::vec2>& childSizes) {
    float along = 0.0f;
    float across = 0.0f;
    for (const glm::vec2& size : childSizes) {
        along += spec.vertical ? size.y : size.x;
        across = std::max(across, spec.vertical ? size.x : size.y);
    }
    if (!childSizes.empty()) along += spec.spacing * static_cast<float>(childSizes.size() - 1);
    const float horizontalPadding = spec.padding.left + spec.padding.right;
    const float verticalPadding = spec.padding.top + spec.padding.bottom;
    return spec.vertical ? glm::vec2(across + horizontalPadding, along + verticalPadding)
                         : glm::vec2(along + horizontalPadding, across + verticalPadding);
}

std::vector<glm::vec2> ListChildPositions(const ListSpec& spec, glm::vec2 containerSize,
                                          const std::vector<glm::vec2>& childSizes) {
    std::vector<glm::vec2> positions;
    positions.reserve(childSizes.size());
    const glm::vec2 fractions = AlignmentFractions(spec.alignment);
    const glm::vec2 inner{containerSize.x - spec.padding.left - spec.padding.right,
                          containerSize.y - spec.padding.top - spec.padding.bottom};
    const glm::vec2 content = ListContentSize(spec, childSizes) -
                              glm::vec2(spec.padding.left + spec.padding.right, spec.padding.top + spec.padding.bottom);
    // The block of children is placed along the axis by the alignment; each child across it.
    float cursor = spec.vertical ? spec.padding.top + (inner.y - content.y) * fractions.y
                                 : spec.padding.left + (inner.x - content.x) * fractions.x;
    for (const glm::vec2& size : childSizes) {
        if (spec.vertical) {
            positions.emplace_back(spec.padding.left + (inner.x - size.x) * fractions.x, cursor);
            cursor += size.y + spec.spacing;
        } else {
            positions.emplace_back(cursor, spec.padding.top + (inner.y - size.y) * fractions.y);
            cursor += size.x + spec.spacing;
        }
    }
    return positions;
}

}  // namespace engine
