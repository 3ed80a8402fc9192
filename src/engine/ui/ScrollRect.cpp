/*
 * Scrolls a content rectangle by changing its anchored position, measuring it in the viewport's
 * space. Drag events move the content at once through MoveContent, while LateUpdate derives the
 * velocity from how far the content went, coasts after release and raises onValueChanged. Setting
 * a normalised position takes another path, SetAxis, which neither clamps nor looks at the axis
 * switches and notifies straight away.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Only the settings are carried over: the velocity, drag state, remembered positions and
// onValueChanged of a copy start out fresh.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentClone<ScrollRect>(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      ScrollRectSettings(other) {}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* view = viewport_.Get()) return view;
  return dynamic_cast<RectTransform*>(GetTransform());
}

// Boxes the content's four corners after taking them into the viewport's space, so scaled or
// rotated content is measured by the upright box around it. Returns false, with content unwritten,
// when either rectangle is absent.
bool ScrollRect::Bounds(Rect& content, Rect& view) const {
  const RectTransform* contentRect = content_.Get();
  const RectTransform* viewRect = ViewRect();
  if (contentRect == nullptr || viewRect == nullptr) return false;
  view = viewRect->GetRect();
  const Matrix4x4 toView = viewRect->WorldToLocalMatrix() * contentRect->LocalToWorldMatrix();
  float xMin = Mathf::Infinity, yMin = Mathf::Infinity;
  float xMax = Mathf::NegativeInfinity, yMax = Mathf::NegativeInfinity;
  for (const Vector3& corner : contentRect->GetLocalCorners()) {
    const Vector3 p = toView.MultiplyPoint3x4(corner);
    xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  }
  content = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
  return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
  Rect content, view;
  if (!Bounds(content, view)) return Vector2::Zero();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = content.Size()[axis] - view.Size()[axis];
    if (hidden <= 0.0f) {
      result[axis] = 0.0f;
      continue;
    }
    // With the viewport from 0 to 100 and content from -50 to 250, hidden is 200 and the result is
    // (0 + 50) / 200 = 0.25. Content moved past its limits reads below 0 or above 1.
    result[axis] = (view.Min()[axis] - content.Min()[axis]) / hidden;
  }
  return result;
}

void ScrollRect::SetAxis(int axis, float value) {
  Rect content, view;
  if (!Bounds(content, view)) return;
  const float hidden = content.Size()[axis] - view.Size()[axis];
  if (hidden <= 0.0f) return;
  // Solves NormalizedPosition for the content's min: value 0.25 with 200 hidden and the viewport's
  // min at 0 wants -50.
  const float wantedMin = view.Min()[axis] - value * hidden;
  Vector2 delta;
  delta[axis] = wantedMin - content.Min()[axis];
  RectTransform* contentRect = content_.Get();
  // The delta is in the viewport's units; the content's parent may scale it.
  const Vector3 world = ViewRect()->TransformVector(Vector3(delta.x, delta.y, 0.0f));
  const Transform* parent = contentRect->Parent();
  const Vector3 local = parent != nullptr ? parent->InverseTransformVector(world) : world;
  contentRect->SetAnchoredPosition(contentRect->AnchoredPosition() + local.ToVector2());
  NotifyIfMoved();
}

// The axes are set one after the other, each measuring anew, so listeners can be called twice,
// first with only x changed.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetAxis(0, position.x);
  SetAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

// Raises no event itself; LateUpdate notices the move. A switched-off axis has its delta zeroed
// before the clamp, which can still pull content on that axis back into range.
void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* contentRect = content_.Get();
  if (contentRect == nullptr) return;
  if (!horizontal_) delta.x = 0.0f;
  if (!vertical_) delta.y = 0.0f;
  if (movementType_ != MovementType::Unrestricted) {
    Rect content, view;
    if (Bounds(content, view)) {
      for (int axis = 0; axis < 2; ++axis) {
        // The content's min may run from low to high. With the viewport 0..100 and content 300
        // long that is -200..0, so from -50 a delta of 80 is cut to 50.
        const float hidden = content.Size()[axis] - view.Size()[axis];
        // Too small to scroll: the content stays at the viewport's start.
        const float low = hidden > 0.0f ? view.Max()[axis] - content.Size()[axis] : view.Min()[axis];
        const float high = hidden > 0.0f ? view.Min()[axis] : view.Min()[axis];
        const float next = Mathf::Clamp(content.Min()[axis] + delta[axis], low, high);
        delta[axis] = next - content.Min()[axis];
      }
    }
  }
  const Vector3 world = ViewRect()->TransformVector(Vector3(delta.x, delta.y, 0.0f));
  const Transform* parent = contentRect->Parent();
  const Vector3 local = parent != nullptr ? parent->InverseTransformVector(world) : world;
  contentRect->SetAnchoredPosition(contentRect->AnchoredPosition() + local.ToVector2());
}

// Measured against the viewport, which stays put while the content moves, so a drag doesn't feed
// back into its own pointer readings. Without a canvas the point is treated as on an overlay.
bool ScrollRect::LocalPointer(const PointerEventData& eventData, Vector2& local) const {
  const RectTransform* view = ViewRect();
  if (view == nullptr) return false;
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, camera, local);
}

// Stops content that is still coasting before a drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) { velocity_ = Vector2::Zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
  // If the pointer misses the viewport's plane, dragging_ stays false and the OnDrag calls that
  // follow do nothing.
  if (!LocalPointer(eventData, pointerStart_)) return;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left) return;
  Vector2 local;
  if (!LocalPointer(eventData, local)) return;
  MoveContent(local - pointerStart_);
  // Each event moves by the step since the last one, so after the pointer overshoots a limit,
  // turning back moves the content at once.
  pointerStart_ = local;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // velocity_ is kept, as LateUpdate coasts on it from here.
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* contentRect = content_.Get();
  if (contentRect == nullptr) return;
  const float dt = Time::UnscaledDeltaTime();
  const Vector2 position = contentRect->AnchoredPosition();
  // hasPrevious_ keeps the first frame from measuring a speed against a position never recorded.
  if (dragging_ && inertia_ && dt > 0.0f && hasPrevious_) {
    // The drag's speed, smoothed, carries over when the pointer lets go.
    const Vector2 speed = (position - lastContentPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, speed, dt * 10.0f);
  } else if (!dragging_ && inertia_ && velocity_.SqrMagnitude() > 0.0f && dt > 0.0f) {
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of
    // 1000 is 135 after one second, however many frames it took.
    velocity_ *= std::pow(decelerationRate_, dt);
    if (velocity_.SqrMagnitude() < 1.0f) velocity_ = Vector2::Zero();
    const Transform* parent = contentRect->Parent();
    // velocity_ is in the units of the content's parent, but MoveContent takes viewport units,
    // hence the trip through world space.
    const Vector3 world = parent != nullptr ? parent->TransformVector(Vector3(velocity_.x * dt, velocity_.y * dt, 0.0f))
                                            : Vector3(velocity_.x * dt, velocity_.y * dt, 0.0f);
    const Vector3 inView = ViewRect()->InverseTransformVector(world);
    MoveContent(inView.ToVector2());
  } else if (!inertia_) {
    velocity_ = Vector2::Zero();
  }
  // Read again after coasting, so the next frame's speed counts only later movement.
  lastContentPosition_ = contentRect->AnchoredPosition();
  hasPrevious_ = true;
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  const Vector2 position = NormalizedPosition();
  if (hasPreviousNotify_ && position.x == previousPosition_.x && position.y == previousPosition_.y) return;
  // Stored before the listeners run, so one that sets the position again is compared with the new
  // value and not the old.
  previousPosition_ = position;
  hasPreviousNotify_ = true;
  onValueChanged.Invoke(position);
}

}  // namespace engine
