/*
 * Turns screen points into world, rectangle-local and anchored positions and back. The hit tests
 * form a chain: a ray is met with the rectangle's plane, the hit is taken into local space, and a
 * miss comes back as false. The canvas conversions move a probe and read it back, so its own
 * layout does the arithmetic.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// An overlay canvas lies on the screen at z 0; its pointer ray starts well in front of it.
constexpr float kOverlayRayStart = -10000.0f;
constexpr float kParallel = 1e-5f;

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
  if (camera != nullptr) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  // With no camera, screen point (300, 200) gives a ray from (300, 200, -10000) that meets a
  // canvas at z 0 in (300, 200, 0).
  return Ray(Vector3(screenPoint.x, screenPoint.y, kOverlayRayStart), Vector3::Forward());
}

// The plane has no borders, so a point far outside the rectangle still succeeds. On false
// worldPoint is left unwritten.
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                             Vector2 screenPoint,
                                                             const Camera* camera,
                                                             Vector3& worldPoint) {
  const Ray ray = ScreenPointToRay(camera, screenPoint);
  const Plane plane(rect.Rotation() * Vector3::Back(), rect.Position());
  // A ray (nearly) along the plane meets it nowhere useful.
  if (Mathf::Abs(Vector3::Dot(ray.Direction(), plane.normal)) < kParallel) return false;
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) return false;
  worldPoint = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                             Vector2 screenPoint,
                                                             const Camera* camera,
                                                             Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  // The hit lies in the rectangle's plane, so its local z is about 0 and can be dropped.
  localPoint = rect.InverseTransformPoint(world).ToVector2();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                       Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  // The rectangle is relative to the pivot, as local is: size (100, 50) with a centred pivot spans
  // x -50..50 and y -25..25.
  const Rect r = rect.GetRect();
  // Edges count as inside on every side, so a point on a shared border hits both.
  return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (camera == nullptr) return worldPoint.ToVector2();
  return camera->WorldToScreenPoint(worldPoint).ToVector2();
}

Vector3 RectTransformUtility::CanvasToWorldPosition(RectTransform& probe, Vector2 canvasPosition) {
  probe.SetAnchoredPosition(canvasPosition);
  return probe.Position();
}

// SetPosition goes through the Transform; reading AnchoredPosition then takes that move in, so the
// order matters.
Vector2 RectTransformUtility::WorldToCanvasPosition(RectTransform& probe,
                                                    const Vector3& worldPosition) {
  probe.SetPosition(worldPosition);
  return probe.AnchoredPosition();
}

// A miss returns the anchored position the probe already had, which the caller can't tell from a
// hit.
Vector2 RectTransformUtility::ScreenToCanvasPosition(RectTransform& probe, Vector2 screenPoint,
                                                     const Camera* camera) {
  Vector3 world;
  if (ScreenPointToWorldPointInRectangle(probe, screenPoint, camera, world)) probe.SetPosition(world);
  return probe.AnchoredPosition();
}

Vector2 RectTransformUtility::CanvasToScreenPosition(RectTransform& probe, Vector2 canvasPosition,
                                                     const Camera* camera) {
  return WorldToScreenPoint(camera, CanvasToWorldPosition(probe, canvasPosition));
}

}  // namespace engine
