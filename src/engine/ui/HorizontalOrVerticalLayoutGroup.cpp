/*
 * Measures the children along an axis to get the group's own min, preferred and flexible totals,
 * then divides the group's rectangle among them. CalcAlongAxis hands the totals to
 * SetLayoutInputForAxis, and SetChildrenAlongAxis works from the stored totals, so an axis has to
 * be calculated before it is placed. Both passes read a child through ChildSizes and ScaleOf,
 * which keeps them agreed on its size. One body serves rows and columns: isVertical tells the
 * stacking direction, axis (0 for x, 1 for y) the one being worked on.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform& child, int axis) const {
  if (!useScale_[axis]) return 1.0f;
  const Vector3 scale = child.LocalScale();
  return axis == 0 ? scale.x : scale.y;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
  if (!controlSize_[axis]) {
    // A child the group doesn't size gives its current size as both min and preferred, so
    // interpolating between them later changes nothing.
    min = child.SizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // This holds for uncontrolled children too: their cell grows, their own size doesn't, and the
  // alignment decides where in the cell they sit.
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float totalMin = padding;
  float totalPreferred = padding;
  float totalFlexible = 0.0f;
  // Across the row the largest child decides; along it the sizes add up.
  const bool across = isVertical != (axis == 1);
  for (const RectTransform* child : rectChildren_) {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float scale = ScaleOf(*child, axis);
    if (across) {
      // The running maximum starts at the padding, so padding is added per child before comparing:
      // with padding 10, children of 30 and 50 give 60.
      totalMin = std::max(min * scale + padding, totalMin);
      totalPreferred = std::max(preferred * scale + padding, totalPreferred);
      totalFlexible = std::max(flexible * scale, totalFlexible);
    } else {
      totalMin += min * scale + spacing_;
      totalPreferred += preferred * scale + spacing_;
      totalFlexible += flexible * scale;
    }
  }
  // The loop adds a gap after every child, one too many: 30 and 50 with spacing 5 and no padding
  // reach 90, corrected to 85.
  if (!across && !rectChildren_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  const float size = rect->GetRect().Size()[axis];
  const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float alignment = AlignmentOnAxis(axis);
  const bool across = isVertical != (axis == 1);
  if (across) {
    const float inner = size - padding;
    for (RectTransform* child : rectChildren_) {
      float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
      ChildSizes(*child, axis, min, preferred, flexible);
      const float scale = ScaleOf(*child, axis);
      // With inner 100, min 20 and preferred 60 a rigid child gets 60 and a flexible one 100.
      const float space = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
      const float start = StartOffset(axis, space * scale);
      if (controlSize_[axis]) {
        SetChildAlongAxisScaled(*child, axis, start, space, scale);
      } else {
        const float inCell = (space - child->SizeDelta()[axis]) * alignment;
        SetChildAlongAxisKeepingSize(*child, axis, start + inCell, scale);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float perFlexible = 0.0f;
  const float surplus = size - TotalPreferredSize(axis);
  // With nothing flexible the whole block is shifted by the alignment. Otherwise the surplus
  // becomes an amount per flexible unit: 60 left over and a flexible total of 3 give 20.
  if (surplus > 0.0f) {
    if (TotalFlexibleSize(axis) == 0.0f) {
      pos = StartOffset(axis, TotalPreferredSize(axis) - padding);
    } else if (TotalFlexibleSize(axis) > 0.0f) {
      perFlexible = surplus / TotalFlexibleSize(axis);
    }
  }
  float towardsPreferred = 0.0f;
  // The test avoids dividing by zero. A size of 70 between totals of 40 and 100 gives 0.5, putting
  // children halfway from min to preferred.
  if (TotalMinSize(axis) != TotalPreferredSize(axis)) {
    towardsPreferred = Mathf::Clamp01((size - TotalMinSize(axis)) /
                                      (TotalPreferredSize(axis) - TotalMinSize(axis)));
  }
  for (RectTransform* child : rectChildren_) {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float scale = ScaleOf(*child, axis);
    float childSize = Mathf::Lerp(min, preferred, towardsPreferred);
    childSize += flexible * perFlexible;
    if (controlSize_[axis]) {
      SetChildAlongAxisScaled(*child, axis, pos, childSize, scale);
    } else {
      const float inCell = (childSize - child->SizeDelta()[axis]) * alignment;
      SetChildAlongAxisKeepingSize(*child, axis, pos + inCell, scale);
    }
    // Steps by the scaled size, as CalcAlongAxis summed it.
    pos += childSize * scale + spacing_;
  }
}

}  // namespace engine
