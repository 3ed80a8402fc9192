#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

struct BodyProxy;

// The scene data of a Rigidbody, copied whole with it.
struct RigidbodySettings {
  Vector3 velocity_;
  Vector3 angularVelocity_;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
};

// Puts its object under the physics simulation: gravity, forces and contacts
// move a dynamic body and the step writes its pose back to the transform; a
// kinematic body moves only where it is told and pushes dynamic bodies aside.
// The colliders on its object and below it (up to another rigid body) are its
// shape; with one solid collider the body turns about that collider's centre,
// with several about its object's origin.
class Rigidbody : public ComponentClone<Rigidbody, Component>, protected RigidbodySettings {
 public:
  Rigidbody() = default;
  // A copy takes the settings and velocities, not the registration.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // After a step: the solver's result (a kinematic body keeps what was last
  // written). A write takes effect at the next step.
  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity);
  // Radians per second about each world axis; never clamped.
  Vector3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& angularVelocity);

  bool IsKinematic() const { return isKinematic_; }
  // Turning dynamic starts the body at rest.
  void SetIsKinematic(bool kinematic);
  // Read at every step, so it may change between any two.
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
  float Mass() const { return mass_; }
  // A mass not above 0 is logged and ignored.
  void SetMass(float mass);
  // Each step scales the velocity by 1 / (1 + drag * dt).
  float Drag() const { return drag_; }
  // Negative drag is logged and ignored.
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  // Off: the body's colliders take part in no contacts (queries still see them).
  bool DetectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);
  CollisionDetectionMode GetCollisionDetectionMode() const { return detectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode) { detectionMode_ = mode; }

  // The object's world placement; writing it teleports the body (seen by the
  // next step and by queries).
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  // Kinematic: the next step carries the body there, pushing what is in the
  // way. Dynamic: the next step starts there, velocity kept.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // Collected until the next step; a kinematic body ignores forces.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  void Unregister();

  // Collected forces, in the units of their mode.
  Vector3 force_;
  Vector3 acceleration_;
  Vector3 impulse_;
  Vector3 velocityChange_;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;

  BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
