#pragma once
// Places the children in a grid of equal cells, filled row by row (or column by column) from a
// start corner. The column count follows the group's width unless the constraint fixes the number
// of columns or rows; the grid as a whole sits in the group by the child alignment.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public ComponentBase<GridLayoutGroup, LayoutGroup> {
  public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // at least 1

    void arrange() override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override;
    float minHeight() const override;

    // Columns and rows for `count` children in the group's current rectangle.
    glm::ivec2 gridSize(int count) const;
};

}  // namespace engine::ui
