#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GridLayoutGroup.h"

// Sits beside a grid layout and, every frame after the updates, sets each
// cell's vertical position to its row's plus an extra height per column, so
// the grid's columns stand staggered.
class GridCellPositioner : public engine::ComponentClone<GridCellPositioner> {
 public:
  void Awake() override;
  void LateUpdate() override;

  engine::Ref<engine::GridLayoutGroup> layoutGroup;
  // Extra vertical offset per column; a column past its end gets none.
  std::vector<float> additionalHeight;
  // Working values of the frame's pass.
  int columnCount = 0;
  int childCount = 0;
  int column = 0;
  int row = 0;
  float rowY = 0.0f;
  engine::Vector2 cellPosition;
};
