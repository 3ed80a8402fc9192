#pragma once

#include <span>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A contact between two solid colliders as one of them sees it, handed to the
// collision calls. Valid only during the call.
class Collision {
 public:
  Collision() = default;
  Collision(Collider* other, Rigidbody* otherBody, const Vector3& relativeVelocity,
            std::span<const ContactPoint> contacts)
      : other_(other),
        otherBody_(otherBody),
        relativeVelocity_(relativeVelocity),
        contacts_(contacts) {}

  // The other collider, its object and the rigid body it belongs to (null for
  // a static collider).
  Collider* GetCollider() const { return other_; }
  GameObject* GetGameObject() const;
  Rigidbody* GetRigidbody() const { return otherBody_; }
  // The other body's velocity minus this body's, as they met (before the step
  // resolved the contact); a static collider counts as still.
  Vector3 RelativeVelocity() const { return relativeVelocity_; }
  // No points on exit.
  int ContactCount() const { return static_cast<int>(contacts_.size()); }
  // A bad index is logged and gives an empty point.
  const ContactPoint& GetContact(int index) const;
  std::span<const ContactPoint> Contacts() const { return contacts_; }

 private:
  Collider* other_ = nullptr;
  Rigidbody* otherBody_ = nullptr;
  Vector3 relativeVelocity_;
  std::span<const ContactPoint> contacts_;
};

}  // namespace engine
