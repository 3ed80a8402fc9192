#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays children out in one row (horizontal) or one column (vertical),
// spacing apart. Along the row, children get their min size, growing towards
// their preferred size as room allows and then sharing what is left by their
// flexible sizes; a row with nothing flexible is aligned by childAlignment.
// Across the row, each child gets the room available, held between its min
// size and (unless flexible) its preferred size. With control child size off
// on an axis the group only places children there, keeping their sizes;
// force expand makes every child at least 1 flexible on that axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
  bool ChildForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool expand) { SetProperty(forceExpand_[0], expand); }
  bool ChildForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool expand) { SetProperty(forceExpand_[1], expand); }
  bool ChildControlWidth() const { return controlSize_[0]; }
  void SetChildControlWidth(bool control) { SetProperty(controlSize_[0], control); }
  bool ChildControlHeight() const { return controlSize_[1]; }
  void SetChildControlHeight(bool control) { SetProperty(controlSize_[1], control); }
  // Whether children's local scale counts in the sizes.
  bool ChildScaleWidth() const { return useScale_[0]; }
  void SetChildScaleWidth(bool scale) { SetProperty(useScale_[0], scale); }
  bool ChildScaleHeight() const { return useScale_[1]; }
  void SetChildScaleHeight(bool scale) { SetProperty(useScale_[1], scale); }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                  float& flexible) const;
  float ScaleOf(const RectTransform& child, int axis) const;

  float spacing_ = 0.0f;
  bool forceExpand_[2] = {true, true};
  bool controlSize_[2] = {true, true};
  bool useScale_[2] = {false, false};
};

}  // namespace engine
