#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points (pixels, origin bottom-left), world
// points and UI rectangles. The camera is the one that draws the canvas;
// null stands for an overlay canvas, whose world space is the screen itself.
struct RectTransformUtility {
  RectTransformUtility() = delete;

  // The pointer's ray: through the camera, or straight into an overlay canvas.
  static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
  // Where the screen point's ray meets the rectangle's plane, in world space;
  // false when it misses the plane (parallel, or behind the camera).
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  // The same point in the rectangle's own space (origin at its pivot).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera);
  // A world point on the screen: through the camera, or its x and y for an overlay canvas.
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

  // Canvas positions through a probe: a canvas position is the probe's
  // anchored position, so the probe's anchors decide what it is relative to
  // (anchors at the canvas centre: positions relative to the centre). Each
  // call leaves the probe where it put it.
  //
  // Puts the probe at the canvas position and returns its world position
  // (for an overlay canvas, the screen point).
  static Vector3 CanvasToWorldPosition(RectTransform& probe, Vector2 canvasPosition);
  // Puts the probe at the world position and returns its anchored position.
  static Vector2 WorldToCanvasPosition(RectTransform& probe, const Vector3& worldPosition);
  // Puts the probe where the screen point meets its canvas plane (seen
  // through the canvas's camera) and returns its anchored position; the
  // probe stays where it was when the point misses the plane.
  static Vector2 ScreenToCanvasPosition(RectTransform& probe, Vector2 screenPoint,
                                        const Camera* camera);
  // Puts the probe at the canvas position and returns the screen point it shows at.
  static Vector2 CanvasToScreenPosition(RectTransform& probe, Vector2 canvasPosition,
                                        const Camera* camera);
};

}  // namespace engine
