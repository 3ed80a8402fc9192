#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// The scene data of a LayoutGroup, copied whole with it.
struct LayoutGroupSettings {
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// The base of layout groups: they place their active children (those not
// ignoring layout) in sibling order inside their rectangle less the padding,
// aligned by childAlignment, and report the size they need as a layout
// element. Positions are measured from the top-left corner, down and right;
// a placed child gets its anchors at the parent's top-left corner. A group
// marks itself for rebuild when its settings change, when it is enabled or
// disabled, when its own size changes and when its set of active children
// changes (checked in every UI pass).
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup, protected LayoutGroupSettings {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);

  const RectOffset& Padding() const { return padding_; }
  void SetPadding(const RectOffset& padding);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  // The children laid out at the last input calculation.
  const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return totalMin_[0]; }
  float PreferredWidth() const override { return totalPreferred_[0]; }
  float FlexibleWidth() const override { return totalFlexible_[0]; }
  float MinHeight() const override { return totalMin_[1]; }
  float PreferredHeight() const override { return totalPreferred_[1]; }
  float FlexibleHeight() const override { return totalFlexible_[1]; }

  void SetDirty();
  // For the UI pass: marks the group dirty when its children or size changed.
  void CheckForChanges();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  RectTransform* GetRectTransform() const;
  void CollectChildren(std::vector<RectTransform*>& out) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float TotalMinSize(int axis) const { return totalMin_[axis]; }
  float TotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float TotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // 0, 0.5 or 1: where along the axis the alignment puts the children.
  float AlignmentOnAxis(int axis) const;
  // Where children needing requiredSpace (padding excluded) start along the axis.
  float StartOffset(int axis, float requiredSpace) const;
  // Places the child along the axis at pos (from the top-left) with the given size.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
  // The same keeping the child's size, measured with scaleFactor.
  void SetChildAlongAxisKeepingSize(RectTransform& child, int axis, float pos, float scaleFactor) const;
  void SetChildAlongAxisScaled(RectTransform& child, int axis, float pos, float size, float scaleFactor) const;
  // Notes the children and size just laid out, so the next check sees no change.
  void RememberLayout();

  // Sets a field and marks the group dirty when the value changed.
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  std::vector<RectTransform*> rectChildren_;

 private:
  float totalMin_[2] = {0.0f, 0.0f};
  float totalPreferred_[2] = {0.0f, 0.0f};
  float totalFlexible_[2] = {0.0f, 0.0f};
  std::vector<RectTransform*> seenChildren_;
  std::vector<RectTransform*> scratch_;
  Vector2 seenSize_;
};

}  // namespace engine
