/*
 * Runs a unit through two member pointers: one step for each frame and one for each physics step.
 * Init sets the frame step, StartMove sets the move step and Die clears both. Touches and the
 * height limit change the direction at once, and a sequence then brings the rotation round to it.
 */
#include "game/actors/Unit.h"

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "game/actors/MatchState.h"

Unit::Unit(const Unit& other) : ComponentClone(other), UnitSettings(other) {}

void Unit::Awake() {
  GetComponentsInChildren(animators, true);
  bodyCollider = GetComponentInChildren<engine::Collider>(true);
  body = GetComponent<engine::Rigidbody>();
}

void Unit::Update() {
  if (frameAction != nullptr) (this->*frameAction)();
}

void Unit::FixedUpdate() {
  if (stepAction != nullptr) (this->*stepAction)();
}

void Unit::Init(const engine::Vector3& position, bool surface, bool ground) {
  isSurface = surface;
  isGround = ground;
  // Off and on again: every animator starts from its default state.
  SetAnimatorsEnabled(false);
  SetAnimatorsEnabled(true);
  GetTransform()->SetPositionAndRotation(position, engine::Quaternion::Identity());
  // A reused unit comes back from Die with collision detection off and a kinematic body, so both
  // are undone here and leftover velocity is cleared.
  if (bodyCollider != nullptr) bodyCollider->SetEnabled(true);
  if (body != nullptr) {
    body->SetVelocity(engine::Vector3::Zero());
    body->SetDetectCollisions(true);
    body->SetIsKinematic(false);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  }
  IsAlive = true;
  // The move step is not set here: after Die it stays empty, so the unit does not travel along its
  // heading until StartMove.
  frameAction = &Unit::FrameStep;
}

void Unit::StartMove() {
  // A spread of ten percent either way keeps units from moving in step: a base speed of 2 gives
  // about 1.8 to 2.2.
  SetMoveSpeed(baseMoveSpeed * engine::Random::Range(0.9f, 1.1f));
  stepAction = &Unit::MoveStep;
}

void Unit::Die() {
  IsAlive = false;
  if (body != nullptr) {
    body->SetDetectCollisions(false);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    body->SetIsKinematic(true);
  }
  // With both pointers empty, Update and FixedUpdate do nothing until Init and StartMove set them
  // again.
  stepAction = nullptr;
  frameAction = nullptr;
}

void Unit::SetMoveSpeed(float speed) {
  SetAnimatorsFloat("MoveSpeed", speed);
  moveSpeed = speed;
}

engine::Vector3 Unit::GetFacingAngles() const {
  // A horizontal heading turns about the y axis: right is 0 degrees and left is 180. Other
  // headings turn about the z axis: up is 90 and down is 270.
  if (engine::Mathf::Abs(direction.x) > 0.5f) {
    return engine::Vector3::Up() * (direction.x > 0.0f ? 0.0f : 180.0f);
  }
  return engine::Vector3::Forward() * (direction.y > 0.0f ? 90.0f : 270.0f);
}

void Unit::StartTimedRoutineB(float duration) {
  // An inactive object starts no turn; its direction has already changed, but its rotation stays
  // as it was.
  if (!GetGameObject()->ActiveInHierarchy()) return;
  SequenceUtil::RunInSlot(this, turnSequence, TurnSequence(duration));
}

engine::Sequence Unit::TurnSequence(float duration) {
  // The interpolation runs over one second whatever the duration.
  constexpr float span = 1.0f;
  engine::Transform* own = GetTransform();
  const engine::Vector3 start = own->LocalEulerAngles();
  const engine::Vector3 end = GetFacingAngles();
  // Written as a negation so that not-a-number ends here too, like zero and negative durations.
  if (!(duration > 0.0f)) {
    own->SetLocalEulerAngles(end);
    co_return;
  }
  float elapsed = 0.0f;
  own->SetLocalEulerAngles(engine::Vector3::Lerp(start, end, elapsed / span));
  for (;;) {
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
    if (!(elapsed < duration)) break;
    own->SetLocalEulerAngles(engine::Vector3::Lerp(start, end, elapsed / span));
  }
  // Lands exactly on the facing. With a duration of 0.5, a turn from 0 to 180 degrees gets to
  // about 90 in the loop and is finished here.
  own->SetLocalEulerAngles(end);
}

void Unit::SetAnimatorsFloat(std::string_view name, float value) {
  for (engine::Animator* animator : animators) animator->SetFloat(name, value);
}

void Unit::SetAnimatorsBool(std::string_view name, bool value) {
  for (engine::Animator* animator : animators) animator->SetBool(name, value);
}

void Unit::SetAnimatorsTrigger(std::string_view name) {
  for (engine::Animator* animator : animators) animator->SetTrigger(name);
}

void Unit::SetAnimatorsEnabled(bool enabled) {
  for (engine::Animator* animator : animators) animator->SetEnabled(enabled);
}

void Unit::Land(const engine::Vector3& /*position*/) { engine::Log::Info("stickman land"); }

void Unit::OnTriggerEnter(engine::Collider& /*other*/) { Reverse(); }

void Unit::OnCollisionEnter(const engine::Collision& /*collision*/) { Reverse(); }

void Unit::Reverse() {
  // Movement follows the new heading from the next move step, while the rotation takes a second to
  // catch up.
  direction = -direction;
  StartTimedRoutineB(1.0f);
}

void Unit::MoveStep() {
  const engine::Vector3 position = GetTransform()->Position();
  nextPosition = position.ToVector2();
  nextPosition += direction * moveSpeed * engine::Time::DeltaTime();
  // Writing z as 0 on every step brings back a unit that was pushed out of the play plane.
  GetTransform()->SetPosition(engine::Vector3(nextPosition.x, nextPosition.y, 0.0f));
}

void Unit::FrameStep() {
  const float growth = PlayerPrefsManager::FishAndStickmanScaleUpValue();
  const float level = static_cast<float>(MatchState::LocalPlayerLevel());
  // Computed from one on each frame, not multiplied onto the current scale, so growth does not
  // pile up: a growth of 0.1 at level 3 stays at 1.3.
  GetTransform()->SetLocalScale(engine::Vector3::One() * (1.0f + growth * level));
  if (body != nullptr) body->SetUseGravity(isGround);
  // Only an upward heading is turned, so a unit still above the limit on the next frame is not
  // flipped up again.
  if (direction.y > 0.0f && GetTransform()->Position().y > MaxSwimHeight) {
    direction.y = -direction.y;
    StartTimedRoutineB(1.0f);
  }
}
