#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

/// Places its children in a grid of equal cells, filled along `startAxis` from `startCorner`; the block of used
/// cells is aligned by `childAlignment`. Every child gets the cell's size.
class GridLayoutGroup final : public LayoutGroup {
public:
    /// The corner the first child goes to.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    /// The direction the cells fill first.
    enum class Axis { Horizontal, Vertical };
    /// What fixes the number of columns or rows.
    enum class Constraint {
        Flexible,          ///< As many columns (and rows) as fit the rectangle.
        FixedColumnCount,  ///< `constraintCount` columns.
        FixedRowCount,     ///< `constraintCount` rows.
    };

    Vector2 cellSize{100.0f, 100.0f};        ///< Size of every cell, in canvas units.
    Vector2 spacing{0.0f, 0.0f};             ///< Room between cells.
    Corner startCorner = Corner::UpperLeft;  ///< Where the first child goes.
    Axis startAxis = Axis::Horizontal;       ///< Fill rows first (horizontal) or columns first.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  ///< Columns or rows of a fixed constraint (at least 1).

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    [[nodiscard]] int Count() const { return constraintCount < 1 ? 1 : constraintCount; }
};

}  // namespace Engine
