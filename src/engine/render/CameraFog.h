#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Fog by distance from a camera and by depth below a level, as an image
// effect describes it to a back end that applies it to each fragment while
// it draws the camera's scene, instead of redrawing the finished image.
// The fog coordinate is the distance term plus the height term; the curve
// turns it into how much of the fragment's own colour is left.
struct CameraFog {
  Vector3 cameraPosition;
  // The level, the camera's height above it, 1 when the camera is at or
  // below it (else 0), and half the height density.
  Vector4 heightParams;
  // x: minus the distance at which fog starts.
  Vector4 distanceParams;
  // The curve: density × 1.2011224 (exponential squared), density × 1.442695
  // (exponential), and for linear fog -1 / (end - start) and end / (end - start).
  Vector4 curveParams;
  // x: the FogMode of the curve; y: 1 for the distance along the ray, 0 for
  // the depth along the view.
  Vector4 curveMode;
  Color color;
  bool distanceFog = true;
  bool heightFog = true;
};

}  // namespace engine
