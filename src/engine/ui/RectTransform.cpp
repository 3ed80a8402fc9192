#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

RectTransform* RectTransform::ParentRect() const { return RectTransform::Of(Parent()); }

Rect RectTransform::ParentRectOf(const RectTransform* parent) {
  return parent != nullptr ? parent->GetRect() : Rect();
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vector2 fraction = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parentRect.Min() + Vector2::Scale(parentRect.Size(), fraction);
}

void RectTransform::Sync() const {
  const Transform* parent = Parent();
  const Vector3 local = LocalPosition();
  if (seen_ && parent == seenParent_ && SameBits(local, seenLocalPosition_)) return;
  auto* self = const_cast<RectTransform*>(this);
  if (!seen_ || !SameBits(local, seenLocalPosition_)) {
    // Moved through the Transform (or seen for the first time): the local
    // position is the truth and the anchored position follows it.
    anchoredPosition_ = local.ToVector2() - AnchorReference(ParentRectOf(ParentRect()));
    seenLocalPosition_ = local;
    const bool reparented = seen_ && parent != seenParent_;
    seenParent_ = parent;
    seen_ = true;
    if (reparented) self->ApplyChildren();
    return;
  }
  // Reparented with the local values kept: the anchored position stays and
  // the element takes its place in the new parent.
  self->Apply();
  self->ApplyChildren();
}

void RectTransform::Apply() {
  const Vector2 reference = AnchorReference(ParentRectOf(ParentRect()));
  const Vector3 local = LocalPosition();
  const Vector3 wanted(reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z);
  if (!SameBits(wanted, local)) SetLocalPosition(wanted);
  seenLocalPosition_ = LocalPosition();
  seenParent_ = Parent();
  seen_ = true;
}

void RectTransform::ApplyChildren() {
  for (int i = 0, n = ChildCount(); i < n; ++i) {
    if (auto* child = RectTransform::Of(GetChild(i))) {
      child->Sync();
      child->Apply();
      child->ApplyChildren();
    }
  }
}

void RectTransform::SyncChildren() const {
  for (int i = 0, n = ChildCount(); i < n; ++i) {
    if (const auto* child = RectTransform::Of(GetChild(i))) {
      // Only moves through the Transform are taken in here: an element not
      // seen yet, or newly linked, takes its place after the change, as the
      // UI pass would have placed it.
      if (child->seen_ && child->Parent() == child->seenParent_) child->Sync();
      child->SyncChildren();
    }
  }
}

void RectTransform::PrepareChange() const {
  Sync();
  SyncChildren();
}

void RectTransform::Changed() {
  Apply();
  ApplyChildren();
}

void RectTransform::OnBeforeParentChange() {
  if (seen_ && Parent() == seenParent_) Sync();
  SyncChildren();
  // The canvases above the place it leaves no longer draw it.
  if (GetGameObject() != nullptr && !GetGameObject()->IsTemplate()) Canvas::MarkTreeChanged(this);
}

void RectTransform::OnHierarchyLinked() { UISystem::Get().RectLinked(*this); }

const RectTransform::UiParts& RectTransform::Parts() const {
  PartsCache& cache = parts_.Get();
  const GameObject* object = GetGameObject();
  if (object == nullptr) {
    cache = PartsCache();
    return cache.parts;
  }
  const UiParts& parts = cache.parts;
  // A destroyed part is still listed until the end of the frame.
  if (cache.valid && cache.componentsVersion == object->ComponentsVersion() &&
      !(parts.graphic != nullptr && parts.graphic->IsDestroyed()) &&
      !(parts.canvas != nullptr && parts.canvas->IsDestroyed()) &&
      !(parts.group != nullptr && parts.group->IsDestroyed()) &&
      !(parts.mask != nullptr && parts.mask->IsDestroyed())) {
    return parts;
  }
  UiParts found;
  // The transform, always first, is none of them.
  for (int i = 1, n = object->ComponentCount(); i < n; ++i) {
    Component* component = object->ComponentAt(i);
    if (component->IsDestroyed()) continue;
    if (found.graphic == nullptr && (found.graphic = ComponentCast<Graphic>(component)) != nullptr) continue;
    if (found.canvas == nullptr && (found.canvas = ComponentCast<Canvas>(component)) != nullptr) continue;
    if (found.group == nullptr && (found.group = ComponentCast<CanvasGroup>(component)) != nullptr) continue;
    if (found.mask == nullptr) found.mask = ComponentCast<RectMask2D>(component);
  }
  cache.parts = found;
  cache.componentsVersion = object->ComponentsVersion();
  cache.valid = true;
  return cache.parts;
}

Vector2 RectTransform::AnchorMin() const { return anchorMin_; }
Vector2 RectTransform::AnchorMax() const { return anchorMax_; }
Vector2 RectTransform::Pivot() const { return pivot_; }
Vector2 RectTransform::SizeDelta() const { return sizeDelta_; }

Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

Vector3 RectTransform::AnchoredPosition3D() const {
  Sync();
  return {anchoredPosition_.x, anchoredPosition_.y, LocalPosition().z};
}

void RectTransform::SetAnchorMin(Vector2 anchorMin) {
  PrepareChange();
  anchorMin_ = anchorMin;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 anchorMax) {
  PrepareChange();
  anchorMax_ = anchorMax;
  Changed();
}

void RectTransform::SetPivot(Vector2 pivot) {
  PrepareChange();
  pivot_ = pivot;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Sync();
  anchoredPosition_ = position;
  // Children ride along with the Transform; their rectangles do not change.
  Apply();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
  Sync();
  anchoredPosition_ = position.ToVector2();
  const Vector3 local = LocalPosition();
  SetLocalPosition({local.x, local.y, position.z});
  Apply();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  PrepareChange();
  sizeDelta_ = sizeDelta;
  Changed();
}

Vector2 RectTransform::OffsetMin() const {
  Sync();
  return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
  Sync();
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offsetMin) {
  PrepareChange();
  const Vector2 offset = offsetMin - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 offsetMax) {
  PrepareChange();
  const Vector2 offset =
      offsetMax - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_));
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  Changed();
}

Rect RectTransform::GetRect() const {
  Sync();
  Vector2 size = sizeDelta_;
  // Anchored at a point, the size is the size delta alone: the parent's
  // rectangle (and the walk up to the canvas it takes) is not needed.
  if (anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y) {
    const Rect parent = ParentRectOf(ParentRect());
    size = Vector2::Scale(parent.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
  }
  return Rect(-Vector2::Scale(pivot_, size), size);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {Vector3(r.XMin(), r.YMin(), 0.0f), Vector3(r.XMin(), r.YMax(), 0.0f),
          Vector3(r.XMax(), r.YMax(), 0.0f), Vector3(r.XMax(), r.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  const Matrix4x4 toWorld = LocalToWorldMatrix();
  for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  PrepareChange();
  const int i = static_cast<int>(axis);
  const Rect parent = ParentRectOf(ParentRect());
  sizeDelta_[i] = size - parent.Size()[i] * (anchorMax_[i] - anchorMin_[i]);
  Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  PrepareChange();
  const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin_[i] = anchor;
  anchorMax_[i] = anchor;
  sizeDelta_[i] = size;
  anchoredPosition_[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
  Changed();
}

void RectTransform::ForceUpdateRectTransforms() {
  Sync();
  Apply();
  ApplyChildren();
}

}  // namespace engine
