/*
 * Swims one shoal fish: OnEnable takes its shoal and starting pose, StartMove runs an endless
 * sequence, and each MoveStep steers, moves and then checks the box. The turning flag decides who
 * steers: the flock rules while it is false, KeepInsideBounds while it is true. The position field
 * is the working state, and the transform is written from it at the end of a step with z at 0.
 */
#include "game/actors/Entity.h"

#include <algorithm>

#include "common/SequenceUtil.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "game/actors/MatchState.h"
#include "game/actors/ShoalDriver.h"

namespace {

// Zero stays zero, where Normalized would be undefined.
engine::Vector3 Unit(const engine::Vector3& v) {
  return v.SqrMagnitude() > 0.0f ? v.Normalized() : engine::Vector3::Zero();
}

bool IsZero(const engine::Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

void Entity::Awake() { boxCollider = GetComponent<engine::BoxCollider>(); }

void Entity::OnEnable() {
  // A pooled fish comes back in whichever shoal took it last, placed anew:
  // it swims from where it now stands, among that shoal's fish.
  app = GetGameObject()->GetComponentInParent<ShoalDriver>();
  const engine::Transform* transform = GetTransform();
  // Forward has length 1, so with maxVelocity at 10 only the direction matters here; the first
  // flocking step scales it to full speed.
  velocity = engine::Vector3::ClampMagnitude(transform->Forward(), maxVelocity);
  turning = false;
  position = transform->Position();
}

void Entity::StartMove() {
  if (!MatchState::IsPlay) return;
  // The match's own fish wear the same model; outside a shoal there is no
  // box to swim in, and their flock moves them.
  if (app.Get() == nullptr || shoalBounds.Get() == nullptr) return;
  if (boxCollider.Get() != nullptr) boxCollider.Get()->SetEnabled(true);
  SequenceUtil::RunInSlot(this, moveSequence, MoveSequence());
}

// The collider that StartMove switched on stays on.
void Entity::StopMove() { SequenceUtil::StopInSlot(this, moveSequence); }

engine::Sequence Entity::MoveSequence() {
  for (;;) {
    MoveStep(engine::Time::DeltaTime());
    co_await engine::NextFrame();
  }
}

void Entity::MoveStep(float deltaTime) {
  engine::Transform* transform = GetTransform();
  if (!turning) {
    velocity += ComputeFlockSteering();
    velocity = engine::Vector3::ClampMagnitude(velocity, maxVelocity);
    // Depth is dropped before rescaling, so (6, 0, 8) becomes (10, 0, 0) at a maxVelocity of 10,
    // not a slower (6, 0, 0).
    velocity.z = 0.0f;
    // Always at full speed, whatever the rules asked.
    velocity = Unit(velocity) * maxVelocity;
    position += velocity * deltaTime;
    const engine::Vector3 heading = Unit(velocity);
    if (!IsZero(heading)) transform->SetForward(heading);
  }
  // The transform still holds the last step's place here: the cone test measures from there, the
  // box test from the new position.
  KeepInsideBounds(deltaTime);
  transform->SetPosition(engine::Vector3(position.x, position.y, 0.0f));
}

engine::Vector3 Entity::ComputeFlockSteering() const {
  const ShoalDriver* driver = app.Get();
  if (driver == nullptr) return engine::Vector3::Zero();
  const engine::Vector3 own = GetTransform()->Position();
  engine::Vector3 separation;
  engine::Vector3 cohesion;
  engine::Vector3 alignment;
  int count = 0;
  for (const engine::ObjectRef<Entity>& reference : driver->Flock()) {
    const Entity* other = reference.Get();
    // Fish are told apart by mID alone, so two that share one ignore each other.
    if (other == nullptr || other->mID == mID) continue;
    // An eaten fish waits in the pool until it is taken again.
    if (!other->GetGameObject()->ActiveInHierarchy()) continue;
    const engine::Transform* theirs = other->GetTransform();
    const engine::Vector3 at = theirs->Position();
    const float sqrDistance = (own - at).SqrMagnitude();
    // The default of 5 reaches about 2.24 units. A fish on the very same spot gives no direction
    // to part in.
    if (sqrDistance <= 0.0f || sqrDistance >= neighbourSqrDistance) continue;
    separation += at - position;
    alignment += theirs->Forward();
    cohesion += at;
    ++count;
  }
  if (count == 0) return engine::Vector3::Zero();
  const float n = static_cast<float>(count);
  separation = -(separation / n);
  alignment = alignment / n;
  cohesion = cohesion / n - position;
  return Unit(separation) * driver->SeparationWeight() + Unit(cohesion) * driver->CohesionWeight() +
         Unit(alignment) * driver->AlignmentWeight();
}

void Entity::KeepInsideBounds(float deltaTime) {
  const engine::GameObject* bounds = shoalBounds.Get();
  if (bounds == nullptr) return;
  const engine::Transform* box = bounds->GetTransform();
  const engine::Vector3 centre = box->Position();
  const engine::Vector3 half = box->LocalScale() * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    // The box is axis-aligned and its faces count as outside: centre 0 and scale 20 start a turn
    // at x = 10 or x = -10. Coming back inside does not clear the flag.
    if (position[axis] >= centre[axis] + half[axis] || position[axis] <= centre[axis] - half[axis]) turning = true;
  }
  engine::Transform* transform = GetTransform();
  // This also clears a flag set just above, so a fish outside the box that already heads for the
  // centre keeps flocking.
  if (IsInViewCone(*transform, centre, ViewConeAngle)) {
    turning = false;
    return;
  }
  if (!turning) return;
  const engine::Vector3 toCentre = centre - position;
  if (!IsZero(toCentre)) {
    transform->SetRotation(engine::Quaternion::RotateTowards(
        transform->Rotation(), engine::Quaternion::LookRotation(toCentre), TurnSpeed * deltaTime));
  }
  velocity = engine::Vector3::ClampMagnitude(transform->Forward(), maxVelocity);
  position += velocity * deltaTime;
  const engine::Vector3 heading = Unit(velocity);
  if (!IsZero(heading)) transform->SetForward(heading);
}

bool Entity::IsInViewCone(const engine::Transform& transform, const engine::Vector3& point, float coneAngle) {
  const float cone = std::min(coneAngle, 359.9999f);
  const engine::Vector3 toPoint = Unit(point - transform.Position());
  // The right side runs from 0 straight ahead through 90 abeam to 180 behind. A coneAngle of 20
  // needs a dot product of at least 1 - 10/90, about 0.889. The cap keeps a point exactly behind
  // outside even a full cone.
  return cone * 0.5f >= (1.0f - engine::Vector3::Dot(transform.Forward(), toPoint)) * 90.0f;
}
