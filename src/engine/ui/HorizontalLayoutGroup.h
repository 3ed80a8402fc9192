#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lays its children out in a row, left to right (see HorizontalOrVerticalLayoutGroup).
class HorizontalLayoutGroup : public ComponentClone<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace engine
