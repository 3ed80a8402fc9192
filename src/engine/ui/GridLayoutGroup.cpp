/*
 * Arranges children in a grid of equal cells in two passes per axis: first the sizes the group
 * asks for, then the cells themselves. The horizontal layout pass only normalises anchors and
 * sizes; the vertical one computes rows and columns and positions both axes, since the grid's
 * shape depends on the final width and height. The constraint decides how many columns and rows
 * there are, the start axis which of them fills first, and the start corner whether indices are
 * mirrored.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Division rounded up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// How many cells of cell + spacing fit in the room (at least one).
int CellsThatFit(float room, float cell, float spacing) {
  if (cell + spacing <= 0.0f) return INT_MAX;
  // A row of n cells has n - 1 gaps, so one spacing is added to the room before dividing: 320
  // pixels with cells of 100 and spacing 10 give 330 / 110 = 3. The small extra keeps float
  // rounding from losing a cell that fits exactly.
  return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::SetCellSize(Vector2 size) {
  if (size.x == cellSize_.x && size.y == cellSize_.y) return;
  cellSize_ = size;
  SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
  if (spacing.x == spacing_.x && spacing.y == spacing_.y) return;
  spacing_ = spacing;
  SetDirty();
}

// At least 1, because the count is used as a divisor and as a line length.
void GridLayoutGroup::SetConstraintCount(int count) { SetProperty(constraintCount_, std::max(1, count)); }

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren_.size());
  int minColumns = 1;
  int preferredColumns = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, constraintCount_);
  } else {
    // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum stays at
    // one.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float padding = static_cast<float>(padding_.horizontal());
  // Each column brings a spacing with it, so the last one is taken off: 3 columns of 100 with
  // spacing 10 need 330 - 10 = 320, plus padding.
  SetLayoutInputForAxis(
      padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
      padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x,
      -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren_.size());
  int minRows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // The row count follows from the rectangle's present width, so the width must be settled
    // before this runs or the height is computed for the wrong number of columns.
    const RectTransform* rect = GetRectTransform();
    const float width = rect != nullptr ? rect->GetRect().width : 0.0f;
    const int columns =
        CellsThatFit(width - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    minRows = CeilDiv(count, columns);
  }
  const float space = static_cast<float>(padding_.vertical()) +
                      (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCells(0); }

void GridLayoutGroup::SetLayoutVertical() {
  SetCells(1);
  RememberLayout();
}

void GridLayoutGroup::SetCells(int axis) {
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  if (axis == 0) {
    // The horizontal pass sizes every cell; the vertical pass places them.
    for (RectTransform* child : rectChildren_) {
      const Vector2 topLeft(0.0f, 1.0f);
      const Vector2 anchorMin = child->AnchorMin();
      const Vector2 anchorMax = child->AnchorMax();
      // Anchoring both corners to the parent's top left makes the size delta the child's actual
      // size. Values that already match are not set again.
      if (anchorMin.x != 0.0f || anchorMin.y != 1.0f) child->SetAnchorMin(topLeft);
      if (anchorMax.x != 0.0f || anchorMax.y != 1.0f) child->SetAnchorMax(topLeft);
      const Vector2 size = child->SizeDelta();
      if (size.x != cellSize_.x || size.y != cellSize_.y) child->SetSizeDelta(cellSize_);
    }
    return;
  }
  const int count = static_cast<int>(rectChildren_.size());
  // Without children the clamps below would get an upper bound of 0 under a lower bound of 1,
  // which std::clamp does not allow.
  if (count == 0) return;
  const Vector2 size = rect->GetRect().Size();
  int columns = 1;
  int rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraintCount_;
    rows = std::max(1, CeilDiv(count, columns));
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    columns = std::max(1, CeilDiv(count, rows));
  } else {
    columns = CellsThatFit(size.x - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    rows = CellsThatFit(size.y - static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
  }
  const int perLine = startAxis_ == Axis::Horizontal ? columns : rows;
  int usedColumns = 0;
  int usedRows = 0;
  // Counts only the columns and rows that children occupy, so the block is aligned by its real
  // extent: 5 children with room for 4 columns and 6 rows, filled by rows, use 4 columns and 2
  // rows.
  if (startAxis_ == Axis::Horizontal) {
    usedColumns = std::clamp(columns, 1, count);
    usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
  } else {
    usedRows = std::clamp(rows, 1, count);
    usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
  }
  const Vector2 required(
      static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x,
      static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y);
  const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
  // Relies on the numeric values of Corner: odd ones are on the right, and 2 and above are at the
  // bottom.
  const int corner = static_cast<int>(startCorner_);
  for (int i = 0; i < count; ++i) {
    // With 3 cells per line, child 5 lands in column 2, row 1 when rows fill first, and in column
    // 1, row 2 when columns do.
    int column = startAxis_ == Axis::Horizontal ? i % perLine : i / perLine;
    int row = startAxis_ == Axis::Horizontal ? i / perLine : i % perLine;
    // Mirrors within the used columns, not all that would fit: with 3 in use, column 0 becomes 2.
    if (corner % 2 == 1) column = usedColumns - 1 - column;
    if (corner / 2 == 1) row = usedRows - 1 - row;
    RectTransform& child = *rectChildren_[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(column), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(row), cellSize_.y);
  }
}

}  // namespace engine
