#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class ScrollRectMovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// The scene data of a ScrollRect, copied whole with it.
struct ScrollRectSettings {
  ObjectRef<RectTransform> content_;
  ObjectRef<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  ScrollRectMovementType movementType_ = ScrollRectMovementType::Elastic;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
};

// Shows a part of a larger content rectangle through a viewport (its own
// rectangle when none is set) and moves the content by dragging or directly.
// The normalised position runs 0..1 on each axis: (0, 0) shows the content's
// bottom-left, (1, 1) its top-right; on an axis where the content is no
// larger than the viewport it reads 0 and setting it does nothing. Clamped
// (and Elastic, which this engine treats as Clamped) keeps the content
// covering the viewport; with inertia a released drag coasts and slows by
// decelerationRate per second. onValueChanged is raised with the normalised
// position whenever the content moved.
class ScrollRect : public ComponentClone<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   protected ScrollRectSettings {
 public:
  using MovementType = ScrollRectMovementType;

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform* Viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool inertia) { inertia_ = inertia; }
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = Vector2::Zero(); }

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  UIEvent<Vector2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void LateUpdate() override;

 private:
  RectTransform* ViewRect() const;
  // The content's rectangle and the viewport's, both in the viewport's space.
  bool Bounds(Rect& content, Rect& view) const;
  void SetAxis(int axis, float value);
  // Moves the content by delta (viewport units), held in bounds when clamped.
  void MoveContent(Vector2 delta);
  bool LocalPointer(const PointerEventData& eventData, Vector2& local) const;
  void NotifyIfMoved();

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 lastContentPosition_;
  Vector2 previousPosition_;
  bool hasPrevious_ = false;
  bool hasPreviousNotify_ = false;
};

}  // namespace engine
