/*
 * Resizes its own rect to the size its content asks for: the setters store a mode and mark the
 * rect for a layout rebuild, and the two SetLayout methods do the resizing through Fit, one axis
 * each.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (mode == horizontalFit_) return;
  horizontalFit_ = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (mode == verticalFit_) return;
  verticalFit_ = mode;
  SetDirty();
}

void ContentSizeFitter::SetDirty() {
  if (auto* rect = dynamic_cast<RectTransform*>(GetTransform())) {
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
  }
}

void ContentSizeFitter::Fit(int axis) {
  auto* rect = dynamic_cast<RectTransform*>(GetTransform());
  if (rect == nullptr) return;
  const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  if (mode == FitMode::Unconstrained) return;
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                              : LayoutUtility::GetPreferredSize(*rect, axis);
  // The comparison is exact: a rect already 120 wide is not written again when 120 is asked for,
  // but the smallest difference is.
  if (rect->GetRect().Size()[axis] == size) return;
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal
                                            : RectTransform::Axis::Vertical,
                                  size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }

void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

}  // namespace engine
