#pragma once

#include <array>
#include <cstdint>

#include "engine/core/NotCopied.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;

// The Transform of a UI element: a rectangle placed by anchors in its parent's
// rectangle. Make UI objects with GameObject::Create<RectTransform>(name, parent).
//
// Layout, in this order of steps:
//   1. P is the parent's laid-out rectangle (GetRect of the parent
//      RectTransform); a parent that is no RectTransform, or none, gives an
//      empty rectangle at the origin.
//   2. The anchor box runs from P.min + P.size * anchorMin to P.min + P.size * anchorMax.
//   3. The size is the anchor box's size plus sizeDelta.
//   4. The pivot lands at the anchor box's min + its size * pivot + anchoredPosition:
//      that is the local position (x, y); z is the Transform's own.
//   5. The laid-out rectangle, in the element's own space, is (-pivot * size, size).
// offsetMin = anchoredPosition - sizeDelta * pivot and offsetMax =
// anchoredPosition + sizeDelta * (1 - pivot) are the distances of the lower-left
// and upper-right corners from the anchor box's corners.
//
// Moving the element through the Transform (SetLocalPosition, SetPosition,
// SetParent keeping the world position) changes anchoredPosition to match;
// changing the rectangle moves the children to keep their anchored positions.
// A new parent that leaves the local position as it was (SetParent without
// keeping the world position, a copy placed under a parent) keeps the
// anchored position instead, so the element takes its anchored place there.
// The setters re-place the subtree at once and a move through the Transform
// is taken in when the element is next read or its parent's rectangle
// changes, so the UI pass only re-places elements newly linked under a
// parent or among their siblings (and a canvas's whole tree when it is
// enabled or becomes a root).
class RectTransform : public ComponentClone<RectTransform, Transform> {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  // The parts of the element's object the canvas's walk looks for: the
  // first of each kind that is not destroyed, null when there is none.
  struct UiParts {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
  };

  RectTransform() = default;
  RectTransform(const RectTransform& other) = default;

  RectTransform* AsRectTransform() override { return this; }
  const RectTransform* AsRectTransform() const override { return this; }
  // The transform as a UI rectangle, or null (also for no transform).
  static RectTransform* Of(Transform* transform) {
    return transform != nullptr ? transform->AsRectTransform() : nullptr;
  }

  Vector2 AnchorMin() const;
  void SetAnchorMin(Vector2 anchorMin);
  Vector2 AnchorMax() const;
  void SetAnchorMax(Vector2 anchorMax);
  // Changing the pivot keeps the anchored position, so the rectangle moves about the pivot.
  Vector2 Pivot() const;
  void SetPivot(Vector2 pivot);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // The anchored position with the local z.
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& position);
  Vector2 SizeDelta() const;
  void SetSizeDelta(Vector2 sizeDelta);
  // Setting one offset keeps the other corner where it is.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 offsetMin);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 offsetMax);

  // The laid-out rectangle in the element's own space (origin at the pivot).
  Rect GetRect() const;
  // Corners in the element's own space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  // The same corners in world space (screen pixels for an overlay canvas).
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(std::array<Vector3, 4>& corners) const { corners = GetWorldCorners(); }

  // Sets the size along the axis to size with the anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the element to one edge of the parent, inset from it by inset and
  // size long along that edge's axis; the other axis is left alone.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Brings the element's and its descendants' local positions up to date with
  // their anchored positions (the UI pass does this every frame).
  void ForceUpdateRectTransforms();

  // The parent as a RectTransform, or null.
  RectTransform* ParentRect() const;

  // Looked up again only when the object's components change, so the UI's
  // walks cast nothing.
  const UiParts& Parts() const;

 protected:
  void OnBeforeParentChange() override;
  void OnHierarchyLinked() override;

 private:
  // Takes in the moves of the descendants made through their Transforms,
  // against the rectangles they are in before a change to this element.
  void SyncChildren() const;
  // Sync of this element and its descendants: what a setter that changes the
  // rectangle does first.
  void PrepareChange() const;
  // Takes in moves made through the Transform since the last look.
  void Sync() const;
  // Writes the local position from the anchored position.
  void Apply();
  void ApplyChildren();
  void Changed();
  Vector2 AnchorReference(const Rect& parentRect) const;
  static Rect ParentRectOf(const RectTransform* parent);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  // What the Transform held when the anchored position was last written or
  // read; a copy's parent inside the copied tree is the copy's.
  mutable Vector3 seenLocalPosition_;
  mutable Ref<const Transform> seenParent_;
  mutable bool seen_ = false;

  struct PartsCache {
    UiParts parts;
    std::uint32_t componentsVersion = 0;
    bool valid = false;
  };
  // The original's components are not the copy's.
  mutable NotCopied<PartsCache> parts_;
};

}  // namespace engine
