/*
 * Works out how many columns and rows the children need, then pins each child to its cell.
 * Arranging and the height queries take their counts from gridSize(), which in the flexible case
 * reads the group's current width, so the height asked for only fits once the width has been set.
 * Nothing is cached: each call collects the children afresh.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

glm::ivec2 GridLayoutGroup::gridSize(int count) const {
    int fixed = std::max(1, constraintCount);
    if (count <= 0) return {0, 0};
    int cols = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            cols = fixed;
            break;
        case GridConstraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
            cols = (count + fixed - 1) / fixed;
            break;
        case GridConstraint::Flexible: {
            float width = innerSize(Axis::Horizontal);
            float step = cellSize.x + spacing.x;
            // The last column has no gap after it, so one spacing is added to the width: 320 wide
            // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The 0.001 keeps a
            // rounding error from losing the last one.
            cols = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : count;
            cols = std::clamp(cols, 1, count);
            break;
        }
    }
    int rows = constraint == GridConstraint::FixedRowCount ? fixed : (count + cols - 1) / cols;
    return {cols, rows};
}

void GridLayoutGroup::arrange() {
    auto children = layoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    glm::ivec2 grid = gridSize(n);
    glm::vec2 required(grid.x * cellSize.x + (grid.x - 1) * spacing.x,
                       grid.y * cellSize.y + (grid.y - 1) * spacing.y);
    glm::vec2 align = alignmentFactors();
    glm::vec2 start(padding.left + (innerSize(Axis::Horizontal) - required.x) * align.x,
                    padding.top + (innerSize(Axis::Vertical) - required.y) * align.y);
    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // Filling by columns, i runs down a column first: with 2 rows, index 4 lands in column 2,
        // row 0.
        int col = startAxis == Axis::Horizontal ? i % grid.x : i / grid.y;
        int row = startAxis == Axis::Horizontal ? i / grid.x : i % grid.y;
        if (fromRight) col = grid.x - 1 - col;
        if (fromBottom) row = grid.y - 1 - row;
        place(children[static_cast<size_t>(i)], Axis::Horizontal, start.x + col * (cellSize.x + spacing.x),
              cellSize.x, true);
        place(children[static_cast<size_t>(i)], Axis::Vertical, start.y + row * (cellSize.y + spacing.y),
              cellSize.y, true);
    }
}

float GridLayoutGroup::minWidth() const {
    int n = static_cast<int>(layoutChildren().size());
    int cols =
        constraint == GridConstraint::FixedColumnCount ? std::max(1, constraintCount) : (n > 0 ? 1 : 0);
    if (constraint == GridConstraint::FixedRowCount) cols = gridSize(n).x;
    return padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
}

float GridLayoutGroup::preferredWidth() const {
    int n = static_cast<int>(layoutChildren().size());
    int cols = 0;
    // The width is what is being asked for, so the current one can't decide the count; a roughly
    // square grid is assumed, 3 columns for 7 children.
    if (constraint == GridConstraint::Flexible)
        cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    else
        cols = gridSize(n).x;
    return padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
}

float GridLayoutGroup::minHeight() const {
    return preferredHeight();
}

float GridLayoutGroup::preferredHeight() const {
    int rows = gridSize(static_cast<int>(layoutChildren().size())).y;
    return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

}  // namespace engine::ui
