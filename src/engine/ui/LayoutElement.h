#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Overrides the layout sizes of its element (priority 1, above graphics and
// groups): each value of 0 or more replaces what the others report, -1 leaves
// it to them. ignoreLayout takes the element out of its parent's layout group.
class LayoutElement : public ComponentClone<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool IgnoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { Set(ignoreLayout_, ignore); }
  float MinWidth() const override { return minWidth_; }
  void SetMinWidth(float value) { Set(minWidth_, value); }
  float MinHeight() const override { return minHeight_; }
  void SetMinHeight(float value) { Set(minHeight_, value); }
  float PreferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
  float PreferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
  float FlexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
  float FlexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }
  int LayoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(int priority) { Set(layoutPriority_, priority); }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
  int layoutPriority_ = 1;
};

}  // namespace engine
