/*
 * Measures and places children in a grid of equal cells. The two input passes turn the child count
 * and constraint into column and row counts and report the sizes these need; `SetCellsAlongAxis`
 * sizes the children in the horizontal pass and positions them on both axes in the vertical one.
 * In flexible mode the vertical input depends on the current width, so the width has to be settled
 * before it runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

namespace {

int CeilDiv(int count, float per)
{
    // The small subtraction keeps rounding noise in an exact quotient from adding a cell: 6 / 3
    // gives 1.999 and rounds up to 2, while 7 / 3 gives 2.332 and rounds up to 3.
    return static_cast<int>(std::ceil(static_cast<float>(count) / per - 0.001f));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(children.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = Count();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, static_cast<float>(Count()));
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children have a root of about 3.16 and so prefer 4
        // columns. The minimum stays at one column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // Each column is counted with a gap and the last gap is taken off again: 4 columns of 100 with
    // spacing 10 need 4 * 110 - 10 = 430 plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(children.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, static_cast<float>(Count()));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = Count();
    } else {
        const float width = rectTransform().rect().width;
        // One spacing is added to the room because the last column has no gap after it. Width 340
        // with padding 20, cells of 100 and spacing 10 gives 330.001 / 110, so 3 columns; the
        // 0.001 keeps an exact fit from rounding down to 2.
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float minSpace =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only: positions need both axes and are set with the vertical pass.
        for (RectTransform* child : children) {
            // With both anchors at the same point, the size delta is the child's size itself,
            // independent of the group's rectangle.
            child->SetAnchorMin(Vector2::up);
            child->SetAnchorMax(Vector2::up);
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    if (count == 0) return;
    const Rect area = rectTransform().rect();
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = Count();
        // Rounds up in whole numbers: 7 children in 3 columns take 2 full rows and one more for
        // the remainder.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = Count();
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [](float room, float pad, float cell, float gap) {
            // Cells that do not advance never fill the room, and dividing by their step would
            // fail. The clamps below cut this value down to the cells in use.
            if (cell + gap <= 0.0f) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((room - pad + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(area.width, static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        cellCountY = fit(area.height, static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }

    // Relies on the order of `Corner`: the remainder tells right from left and the quotient lower
    // from upper. `LowerLeft` is 2, giving 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualCellCountX = 0;
    int actualCellCountY = 0;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only cells in use count towards the aligned block. With room for 3 by 4 cells and 5
        // children filling rows first, the block is 3 wide and min(4, 2) = 2 high.
        actualCellCountX = std::clamp(cellCountX, 1, count);
        actualCellCountY =
            std::clamp(cellCountY, 1,
                       static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, count);
        actualCellCountX =
            std::clamp(cellCountX, 1,
                       static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    }
    const Vector2 requiredSpace{
        static_cast<float>(actualCellCountX) * cellSize.x + static_cast<float>(actualCellCountX - 1) * spacing.x,
        static_cast<float>(actualCellCountY) * cellSize.y + static_cast<float>(actualCellCountY - 1) * spacing.y};
    const Vector2 startOffset{GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y)};
    for (int i = 0; i < count; ++i) {
        int positionX = startAxis == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int positionY = startAxis == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        // Mirrors the index within the used block. With 3 columns filled by rows, child 3 lands in
        // column 0 of row 1, and a right-hand start corner moves it to column 2.
        if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxisWithScale(child, 0, startOffset.x + (cellSize.x + spacing.x) * static_cast<float>(positionX),
                                   cellSize.x, 1.0f);
        SetChildAlongAxisWithScale(child, 1, startOffset.y + (cellSize.y + spacing.y) * static_cast<float>(positionY),
                                   cellSize.y, 1.0f);
    }
}

}  // namespace Engine
