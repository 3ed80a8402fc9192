#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Sizes its own element to the min or preferred size that the layout
// elements on its object report (a text's preferred size, a layout group's
// total), per axis, keeping the anchors.
class ContentSizeFitter : public ComponentClone<ContentSizeFitter>, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode HorizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  void Fit(int axis);
  void SetDirty();

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
