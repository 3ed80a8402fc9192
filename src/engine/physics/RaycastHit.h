#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What a ray or sphere cast found: where, the surface normal there, how far
// along the cast, and which collider (with its object and rigid body).
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  // The rigid body the collider belongs to; null for a static collider.
  Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
