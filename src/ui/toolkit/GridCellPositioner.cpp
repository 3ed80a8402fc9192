/*
 * Rewrites the vertical position of a grid's children each frame and keeps their horizontal one.
 * Positions are computed from the grid's settings rather than added to the last result, so offsets
 * do not build up over frames.
 */
#include "ui/toolkit/GridCellPositioner.h"

#include <cstddef>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

void GridCellPositioner::Awake() { layoutGroup = GetComponent<engine::GridLayoutGroup>(); }

void GridCellPositioner::LateUpdate() {
  layoutGroup = GetComponent<engine::GridLayoutGroup>();
  if (layoutGroup == nullptr) return;
  columnCount = layoutGroup->ConstraintCount();
  // A single column (or a count below it) has nothing to stagger.
  if (columnCount <= 1) return;
  engine::Transform* transform = GetTransform();
  childCount = transform->ChildCount();
  if (childCount == 0) return;

  const float topPadding = static_cast<float>(layoutGroup->Padding().top);
  const float cellHeight = layoutGroup->CellSize().y;
  const float spacing = layoutGroup->Spacing().y;
  for (int i = 0; i < childCount; ++i) {
    column = i % columnCount;
    row = i / columnCount;
    // With top padding 10, cell height 100 and spacing 5, row 0 lies at 10 - 5 = 5 and row 1 at 10
    // - (100 + 10) = -100.
    rowY = topPadding - (cellHeight * static_cast<float>(row) + spacing * static_cast<float>(row + 1));
    auto* child = dynamic_cast<engine::RectTransform*>(transform->GetChild(i));
    // A skipped child still uses up its index, so the cells after it keep their column and row.
    if (child == nullptr) continue;
    const auto index = static_cast<std::size_t>(column);
    cellPosition = child->AnchoredPosition();
    cellPosition.y = rowY + (index < additionalHeight.size() ? additionalHeight[index] : 0.0f);
    child->SetAnchoredPosition(cellPosition);
  }
}
