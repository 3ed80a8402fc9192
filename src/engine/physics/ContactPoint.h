#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// One point where two colliders touch, seen from one of them: the normal points
// from the other collider's surface toward this one, and the separation is
// negative while the two overlap.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0.0f;
};

}  // namespace engine
