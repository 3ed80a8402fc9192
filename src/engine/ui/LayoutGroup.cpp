#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

LayoutGroup::LayoutGroup(const LayoutGroup& other) : Behaviour(other),
      ILayoutElement(other),
      ILayoutGroup(other), LayoutGroupSettings(other) {}

void LayoutGroup::SetPadding(const RectOffset& padding) { SetProperty(padding_, padding); }

void LayoutGroup::SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

RectTransform* LayoutGroup::GetRectTransform() const {
  return RectTransform::Of(GetTransform());
}

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  for (int i = 0, n = rect->ChildCount(); i < n; ++i) {
    auto* child = RectTransform::Of(rect->GetChild(i));
    if (child == nullptr || !child->GetGameObject()->ActiveInHierarchy()) continue;
    if (LayoutUtility::IgnoresLayout(*child)) continue;
    out.push_back(child);
  }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(rectChildren_); }

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int anchor = static_cast<int>(childAlignment_);
  if (axis == 0) return static_cast<float>(anchor % 3) * 0.5f;
  return static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  const RectTransform* rect = GetRectTransform();
  const float available = rect != nullptr ? rect->GetRect().Size()[axis] : 0.0f;
  const float padded = requiredSpace + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float surplus = available - padded;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
  SetChildAlongAxisScaled(child, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisKeepingSize(RectTransform& child, int axis, float pos,
                                               float scaleFactor) const {
  SetChildAlongAxisScaled(child, axis, pos, child.SizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxisScaled(RectTransform& child, int axis, float pos, float size,
                                          float scaleFactor) const {
  // Written only when different: every write re-places the child's subtree.
  const Vector2 topLeft(0.0f, 1.0f);
  if (child.AnchorMin().x != topLeft.x || child.AnchorMin().y != topLeft.y) child.SetAnchorMin(topLeft);
  if (child.AnchorMax().x != topLeft.x || child.AnchorMax().y != topLeft.y) child.SetAnchorMax(topLeft);
  Vector2 sizeDelta = child.SizeDelta();
  if (sizeDelta[axis] != size) {
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
  }
  const float pivot = child.Pivot()[axis];
  Vector2 position = child.AnchoredPosition();
  const float wanted = axis == 0 ? pos + size * pivot * scaleFactor
                                 : -pos - size * (1.0f - pivot) * scaleFactor;
  if (position[axis] != wanted) {
    position[axis] = wanted;
    child.SetAnchoredPosition(position);
  }
}

void LayoutGroup::SetDirty() {
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::RememberLayout() {
  CollectChildren(seenChildren_);
  if (const RectTransform* rect = GetRectTransform()) seenSize_ = rect->GetRect().Size();
}

void LayoutGroup::CheckForChanges() {
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr || !IsActiveAndEnabled()) return;
  CollectChildren(scratch_);
  const Vector2 size = rect->GetRect().Size();
  if (scratch_ == seenChildren_ && size.x == seenSize_.x && size.y == seenSize_.y) return;
  seenChildren_ = scratch_;
  seenSize_ = size;
  SetDirty();
}

void LayoutGroup::OnEnable() {
  UISystem::Get().AddLayoutGroup(*this);
  SetDirty();
}

void LayoutGroup::OnDisable() {
  UISystem::Get().RemoveLayoutGroup(*this);
  SetDirty();
}

}  // namespace engine
