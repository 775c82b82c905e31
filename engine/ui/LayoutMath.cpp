/*
 * Computes positions and content sizes for grids and lists from plain settings and sizes, without
 * touching scene objects. Positions are upper left corners, measured right and down from the
 * container's upper left corner. Placing and sizing share the same column count and list extent,
 * so the two agree on how much room the children take.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The alignment as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1 bottom.
glm::vec2 AlignmentFractions(Alignment alignment) {
    // Relies on the enum running row by row from the upper left: index 5 gives 5 % 3 = 2, so x is
    // 1, and 5 / 3 = 1, so y is 0.5, the middle right.
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

int GridColumns(const GridSettings& settings, glm::vec2 containerSize) {
    if (settings.columnCount > 0) return settings.columnCount;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing by the pitch: width
    // 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
    const float available = containerSize.x - settings.padding.left - settings.padding.right;
    const float pitch = settings.cellSize.x + settings.spacing.x;
    if (pitch <= 0.0f) return 1;
    // A small tolerance so a width made for exactly n cells fits n despite rounding; a bound so
    // degenerate cells cannot overflow the count.
    const float fits = std::floor((available + settings.spacing.x + 0.001f) / pitch);
    // The negated test also sends NaN to one column; the grid functions divide by the result, so
    // it must not be 0.
    if (!(fits >= 1.0f)) return 1;
    return static_cast<int>(std::min(fits, 100000.0f));
}

std::vector<glm::vec2> GridCellPositions(const GridSettings& settings, glm::vec2 containerSize,
                                         int cellCount) {
    std::vector<glm::vec2> positions;
    if (cellCount <= 0) return positions;
    positions.reserve(static_cast<size_t>(cellCount));
    const int columns = GridColumns(settings, containerSize);
    const bool fromRight =
        settings.startCorner == GridCorner::UpperRight || settings.startCorner == GridCorner::LowerRight;
    const bool fromBottom =
        settings.startCorner == GridCorner::LowerLeft || settings.startCorner == GridCorner::LowerRight;
    const glm::vec2 pitch = settings.cellSize + settings.spacing;
    for (int i = 0; i < cellCount; ++i) {
        // With 3 columns, cell 3 is column 0 of row 1. At width 320, cell 100 and spacing 10
        // without padding, its x is 0 from the left and 220 from the right.
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        const float x =
            fromRight ? containerSize.x - settings.padding.right - settings.cellSize.x - column * pitch.x
                      : settings.padding.left + column * pitch.x;
        const float y = fromBottom
                            ? containerSize.y - settings.padding.bottom - settings.cellSize.y - row * pitch.y
                            : settings.padding.top + row * pitch.y;
        positions.emplace_back(x, y);
    }
    return positions;
}

glm::vec2 GridContentSize(const GridSettings& settings, glm::vec2 containerSize, int cellCount) {
    const int columns = GridColumns(settings, containerSize);
    const int shownColumns = std::min(columns, std::max(cellCount, 0));
    // Rounds up so a part-filled last row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = cellCount <= 0 ? 0 : (cellCount + columns - 1) / columns;
    auto span = [](int n, float cell, float gap) { return n <= 0 ? 0.0f : n * cell + (n - 1) * gap; };
    return {
        settings.padding.left + settings.padding.right +
            span(shownColumns, settings.cellSize.x, settings.spacing.x),
        settings.padding.top + settings.padding.bottom + span(rows, settings.cellSize.y, settings.spacing.y)};
}

glm::vec2 ListContentSize(const ListSettings& settings, const std::vector<glm::vec2>& childSizes) {
    float along = 0.0f;
    float across = 0.0f;
    for (const glm::vec2& size : childSizes) {
        along += settings.vertical ? size.y : size.x;
        across = std::max(across, settings.vertical ? size.x : size.y);
    }
    // The guard keeps the unsigned `size() - 1` from wrapping for an empty list, whose size is
    // then just the padding.
    if (!childSizes.empty()) along += settings.spacing * static_cast<float>(childSizes.size() - 1);
    const float horizontalPadding = settings.padding.left + settings.padding.right;
    const float verticalPadding = settings.padding.top + settings.padding.bottom;
    return settings.vertical ? glm::vec2(across + horizontalPadding, along + verticalPadding)
                             : glm::vec2(along + horizontalPadding, across + verticalPadding);
}

std::vector<glm::vec2> ListChildPositions(const ListSettings& settings, glm::vec2 containerSize,
                                          const std::vector<glm::vec2>& childSizes) {
    std::vector<glm::vec2> positions;
    positions.reserve(childSizes.size());
    const glm::vec2 fractions = AlignmentFractions(settings.alignment);
    const glm::vec2 inner{containerSize.x - settings.padding.left - settings.padding.right,
                          containerSize.y - settings.padding.top - settings.padding.bottom};
    // The padding is taken off again to compare with `inner`. Content larger than `inner` gives
    // negative free space, so a centred block sticks out equally at both ends.
    const glm::vec2 content =
        ListContentSize(settings, childSizes) - glm::vec2(settings.padding.left + settings.padding.right,
                                                          settings.padding.top + settings.padding.bottom);
    // The block of children is placed along the axis by the alignment; each child across it.
    float cursor = settings.vertical ? settings.padding.top + (inner.y - content.y) * fractions.y
                                     : settings.padding.left + (inner.x - content.x) * fractions.x;
    // Centred in 200 by 200 without padding, vertical children (80, 30) and (120, 40) with spacing
    // 5 take 75, so they land at (60, 62.5) and (40, 97.5).
    for (const glm::vec2& size : childSizes) {
        if (settings.vertical) {
            positions.emplace_back(settings.padding.left + (inner.x - size.x) * fractions.x, cursor);
            cursor += size.y + settings.spacing;
        } else {
            positions.emplace_back(cursor, settings.padding.top + (inner.y - size.y) * fractions.y);
            cursor += size.x + settings.spacing;
        }
    }
    return positions;
}

}  // namespace engine
