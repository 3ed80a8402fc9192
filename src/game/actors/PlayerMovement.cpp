/*
 * Moves a Player through water and air, one step at a time. UpdateMovement picks InWaterStep or
 * AirborneStep by isJumping: a fast upward swim into the air area ends in JumpOut, and falling
 * back into the water area clears the flag again. Both steps steer through RotateToward, which
 * keeps MoveDirection and the smoothed angles they share. The joystick methods and the automatic
 * input only write inputDirection, which the next step reads. Two sequences at the end drive the
 * swim animation and the model's spin.
 */
#include <cmath>

#include "common/SequenceUtil.h"
#include "data/ResourceManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "game/actors/Player.h"

namespace {

// The probes cross the play plane from this far behind it.
constexpr float kProbeBack = 5.0f;
// Twice kProbeBack, so a ray reaches as far in front of the body as it starts behind it.
constexpr float kProbeLength = 10.0f;
// The swim animation's burst after a fresh input, and how long it settles.
constexpr float kMoveAnimPeak = 4.0f;
constexpr float kMoveAnimTime = 2.0f;
// How far the surface foam sits to the side at full speed.
constexpr float kSurfaceParticleOffset = 0.435f;
// Falls slower than this into the water make no splash.
constexpr float kSplashVerticalSpeed = -2.0f;
// Levels over which the jump and the gravity reach their maximum.
constexpr float kJumpLevels = 15.0f;
constexpr float kSmallJumpLevels = 30.0f;

}  // namespace

void Player::MoveJoystick(const engine::Vector3& direction) { inputDirection = direction.Normalized(); }

void Player::EndJoystickMove() { inputDirection = engine::Vector3::Zero(); }

void Player::SetJoystickCenter(const engine::Vector3& point) { joystickCenter = point; }

void Player::StartMove() {
  SequenceUtil::StopInSlot(this, stopMoveSequence);
  moveStepAction = &Player::UpdateMovement;
  if (AutoInput) StartAutoMove(false, true, true, 2.0f);
  SequenceUtil::RunInSlot(this, mouthProbeSequence, MouthProbeSequence());
}

void Player::UpdateMovement() {
  const float dt = engine::Time::DeltaTime();
  UpdateInfo();
  if (rigidBody == nullptr) return;
  // Velocity is zeroed on every paused step, so a push from outside cannot carry the body away.
  if (PauseMoving) {
    rigidBody->SetVelocity(engine::Vector3::Zero());
    return;
  }
  // isJumping also covers standing on ground, so AirborneStep handles the walking case too.
  if (!isJumping) {
    InWaterStep(dt);
  } else {
    AirborneStep(dt);
  }
}

// Swims one step. The body keeps moving along MoveDirection even without input, since RotateToward
// leaves that direction alone when the input is zero.
void Player::InWaterStep(float dt) {
  RotateToward(inputDirection, dt);
  targetSpeed = curMoveSpeed;
  CurSpeed = engine::Mathf::Lerp(rigidBody->Velocity().Magnitude(), targetSpeed, dt * moveSmoothSpeed);
  rigidBody->SetVelocity(MoveDirection * CurSpeed + FlowZoneVelocity);

  const float input = inputDirection.Magnitude();
  // A filled slot keeps a held stick from starting the burst again on each step; emptying it below
  // lets the next press start a new one.
  if (input > 0.0f && !moveAnimSequence) {
    SequenceUtil::RunInSlot(this, moveAnimSequence, MoveAnimSequence());
  } else if (input == 0.0f) {
    // The running burst is left to settle by itself.
    moveAnimSequence = {};
    SetAnimFloat("MoveSpeed", 1.0f);
  }

  engine::RaycastHit hit;
  // A hit means the body has reached the air above the water. The height of the surface is read
  // from the volume's parent where there is one.
  if (ProbeAirArea(hit)) {
    const engine::Transform* volume = hit.collider->GetTransform();
    const engine::Transform* surface = volume->Parent() != nullptr ? volume->Parent() : volume;
    surfaceHeight = surface->Position().y;

    engine::Vector3 velocity = rigidBody->Velocity();
    // Leaving the water takes both speed and a steep course: with a curMoveSpeed of 10, more than
    // 8 units per second and, for a unit direction, more than 30 degrees upward.
    if (velocity.Magnitude() > curMoveSpeed * 0.8f && MoveDirection.y > 0.5f) {
      JumpOut();
    } else if (MoveDirection.y > 0.0f) {
      if (surfaceParticles != nullptr) {
        surfaceParticles->Play();
      }
      // Too slow or too flat to jump, the body loses its upward speed and glides along the
      // surface.
      velocity.y = 0.0f;
      rigidBody->SetVelocity(velocity);
      if (surfaceParticles != nullptr) {
        engine::Transform* foam = surfaceParticles->GetTransform();
        engine::Vector3 local = foam->LocalPosition();
        const float ratio = curMoveSpeed != 0.0f ? std::abs(velocity.x) / curMoveSpeed : 0.0f;
        local.x = engine::Mathf::Sign(velocity.x) * engine::Mathf::Lerp(0.0f, kSurfaceParticleOffset, ratio);
        foam->SetLocalPosition(local);
      }
      if (AutoInput) {
        // Automatic swimmers are sent down again, or they would keep pushing against the surface.
        engine::Vector3 down = GetRandomDirection();
        down.y = -std::abs(down.y);
        inputDirection = down;
      }
    }
    // Sets the body just below the surface, so that it does not creep into the air while still
    // swimming.
    if (surfaceHeight < BodyPosition().y) SetBodyY(surfaceHeight - engine::Mathf::Epsilon);
  } else if (surfaceParticles != nullptr) {
    surfaceParticles->Stop();
  }
  // The flow push lasts for one step; a zone has to supply it again for the next.
  FlowZoneVelocity = engine::Vector3::Zero();
}

void Player::AirborneStep(float dt) {
  prevHeight = curHeight;
  curHeight = BodyPosition().y;
  // Measured from the height really covered, not from the body's velocity: falling from 3.0 to 2.9
  // in 0.02 seconds gives -5, enough for a splash.
  verticalSpeed = (curHeight - prevHeight) / dt;

  const engine::Vector3 current = rigidBody->Velocity();
  jumpVelocity = engine::Vector2(current.x, current.y);
  // Input steers the flight sideways. The factor comes after the clamp, so with a curMoveSpeed of
  // 5 the result can reach 5.5.
  jumpVelocity.x = engine::Mathf::Clamp(current.x + 2.0f * curMoveSpeed * inputDirection.x * dt, -curMoveSpeed,
                                        curMoveSpeed) *
                   1.1f;
  // The value is added, so it pulls down only when negative. Level 6 lies 6 / 15 = 0.4 of the way
  // from minGravity to maxGravity.
  jumpVelocity.y += engine::Mathf::Lerp(minGravity, maxGravity, static_cast<float>(Level) / kJumpLevels) * dt;
  rigidBody->SetVelocity(engine::Vector3(jumpVelocity.x, jumpVelocity.y, 0.0f));

  if (isGrounded) {
    // On the ground the heading is flattened to left or right: the input decides, then the current
    // slide. With neither it stays zero, and RotateToward keeps the last direction.
    engine::Vector3 heading = engine::Vector3::Zero();
    if (inputDirection.x != 0.0f) {
      heading = engine::Vector3(engine::Mathf::Sign(inputDirection.x), 0.0f, 0.0f);
    } else {
      const float vx = rigidBody->Velocity().x;
      if (vx != 0.0f) heading = engine::Vector3(engine::Mathf::Sign(vx), 0.0f, 0.0f);
    }
    RotateToward(heading, dt);
    targetSpeed = curMoveSpeed;
    CurSpeed = engine::Mathf::Lerp(rigidBody->Velocity().Magnitude(), targetSpeed, dt * moveSmoothSpeed);
    jumpVelocity.x = CurSpeed * MoveDirection.x;
    rigidBody->SetVelocity(engine::Vector3(jumpVelocity.x, jumpVelocity.y, 0.0f));
  } else {
    RotateToward(rigidBody->Velocity().Normalized(), dt);
  }

  // Only a falling body can enter the water; without the speed test, a jump would end while still
  // rising through the surface.
  if (rigidBody->Velocity().y < 0.0f && IsInWaterArea()) {
    if (isGrounded) {
      rigidBody->SetVelocity(engine::Vector3(0.0f, -1.0f, 0.0f));
      SetIsGrounded(false);
    }
    if (verticalSpeed < kSplashVerticalSpeed) {
      const engine::Vector3 at = BodyPosition();
      const float scale = 0.5f * BodyScale();
      SpawnEffect(ResourceManager::GroundFoamUpEffect(), at, scale, 2.0f, false, nullptr);
      SpawnEffect(ResourceManager::GroundDownBubbleEffect(), at, scale, 2.0f, false, nullptr);
    }
    // The old steering is dropped on entry, so the body dives on along its last MoveDirection
    // until new input arrives.
    inputDirection = engine::Vector3::Zero();
    SetIsJumping(false);
    DiveAction.Invoke(BodyPosition().y);
    if (AutoInput) inputDirection = GetRandomDirection();
  }
  UpdateInfo();
}

// Turns a direction into target angles and eases the pivot toward them: (0.6, 0.8) aims at yaw -54
// and pitch 72. A zero direction keeps MoveDirection and pitch, and snaps the yaw target to a full
// side view, here -90.
void Player::RotateToward(const engine::Vector3& direction, float stepTime) {
  if (direction != engine::Vector3::Zero()) {
    MoveDirection = direction;
    targetYawAngles = engine::Vector3(0.0f, -90.0f * direction.x, 0.0f);
    targetPitchAngles = engine::Vector3(90.0f * direction.y, 0.0f, 0.0f);
  } else {
    targetYawAngles = engine::Vector3(0.0f, targetYawAngles.y > 0.0f ? 90.0f : -90.0f, 0.0f);
  }
  yawAngles = engine::Vector3::Lerp(yawAngles, targetYawAngles, rotateSmoothSpeed * stepTime);
  pitchAngles = engine::Vector3::Lerp(pitchAngles, targetPitchAngles, rotateSmoothSpeed * stepTime);
  if (pivot != nullptr) pivot->SetRotation(engine::Quaternion::Euler(pitchAngles.x, yawAngles.y, 0.0f));
}

// Sets current and target angles together, so that the next RotateToward does not ease back toward
// an older heading.
void Player::TurnImmediately(const engine::Vector3& direction) {
  targetYawAngles = yawAngles = engine::Vector3(0.0f, -90.0f * direction.x, 0.0f);
  targetPitchAngles = pitchAngles = engine::Vector3(90.0f * direction.y, 0.0f, 0.0f);
  if (pivot != nullptr) {
    pivot->SetRotation(engine::Quaternion::Euler(90.0f * direction.y, -90.0f * direction.x, 0.0f));
  }
  MoveDirection = direction;
}

// Keeps the sideways speed and replaces the vertical one by a jump speed that rises with the
// level. It needs a rigidBody, which UpdateMovement has checked before InWaterStep gets here.
void Player::JumpOut() {
  const engine::Vector3 current = rigidBody->Velocity();
  jumpVelocity = engine::Vector2(
      current.x,
      engine::Mathf::Lerp(minJumpVelocityY, maxJumpVelocityY, static_cast<float>(Level) / kJumpLevels));
  rigidBody->SetVelocity(engine::Vector3(jumpVelocity.x, jumpVelocity.y, 0.0f));
  SetIsJumping(true);
  if (surfaceParticles != nullptr) surfaceParticles->Stop();
  SpawnEffect(ResourceManager::FoamUpEffect(), BodyPosition(), 0.5f * BodyScale(), 2.0f, false, nullptr);
  SequenceUtil::StopInSlot(this, moveAnimSequence);
  SetAnimFloat("MoveSpeed", 1.0f);
  JumpAction.Invoke();
}

void Player::SmallJump() {
  SetIsJumping(true);
  if (surfaceParticles != nullptr) surfaceParticles->Stop();
  if (rigidBody != nullptr) {
    const engine::Vector3 current = rigidBody->Velocity();
    // The longer level range makes this jump weaker: level 6 gives 0.2 of the way to the maximum,
    // where JumpOut gives 0.4.
    jumpVelocity = engine::Vector2(current.x, engine::Mathf::Lerp(minJumpVelocityY, maxJumpVelocityY,
                                                                  static_cast<float>(Level) / kSmallJumpLevels));
    rigidBody->SetVelocity(engine::Vector3(jumpVelocity.x, jumpVelocity.y, 0.0f));
  }
  SpawnEffect(ResourceManager::FoamUpEffect(), BodyPosition(), 0.5f * BodyScale(), 2.0f, false, nullptr);
}

// Puts the body on the ground at the surface. Both flags are needed, as AirborneStep reads
// isGrounded only while isJumping is set.
void Player::Land(const engine::Vector3& /*position*/) {
  SetIsJumping(true);
  SetIsGrounded(true);
  if (surfaceParticles != nullptr) surfaceParticles->Stop();
  SetBodyY(surfaceHeight + engine::Mathf::Epsilon);
}

void Player::OnCollisionEnter(const engine::Collision& collision) {
  if (AutoInput) inputDirection = GetRandomDirection();
  // Only a contact whose normal points up counts as ground; walls and ceilings leave the body in
  // flight.
  if (isJumping && collision.ContactCount() > 0 && collision.GetContact(0).normal.y > 0.0f) SetIsGrounded(true);
}

bool Player::IsInWaterArea() const {
  engine::RaycastHit hit;
  const engine::Vector3 origin = BodyPosition() + engine::Vector3(0.0f, 0.0f, -kProbeBack);
  return engine::Physics::Raycast(origin, engine::Vector3::Forward(), hit, kProbeLength, WaterAreaMask);
}

bool Player::ProbeAirArea(engine::RaycastHit& hit) const {
  const engine::Vector3 origin = BodyPosition() + engine::Vector3(0.0f, 0.0f, -kProbeBack);
  return engine::Physics::Raycast(origin, engine::Vector3::Forward(), hit, kProbeLength, AirAreaMask) &&
         hit.collider != nullptr;
}

engine::Sequence Player::MoveAnimSequence() {
  float t = 0.0f;
  while (t < kMoveAnimTime) {
    // The input is read anew each frame, so letting go ends the burst early. At full input and an
    // idle speed of 1 the animation starts at 4, is at 2.5 after one second and returns to 1 after
    // two.
    const float burst = engine::Mathf::Lerp(inputDirection.Magnitude(), 0.0f, t / kMoveAnimTime);
    SetAnimFloat("MoveSpeed", idleAnimSpeed + (kMoveAnimPeak - idleAnimSpeed) * burst);
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  }
  SetAnimFloat("MoveSpeed", idleAnimSpeed);
}

// Spins the model at full speed for the given time, then lets it run down. The do loop turns it at
// least once when the time is positive.
engine::Sequence Player::RotateSequence(float time, float speed) {
  if (modelRoot == nullptr) co_return;
  const auto spin = [this](float degreesPerSecond) {
    modelRoot->Rotate(engine::Vector3::Forward(), degreesPerSecond * engine::Time::DeltaTime(), engine::Space::Self);
  };
  modelRoot->SetLocalRotation(engine::Quaternion::Identity());
  float elapsed = 0.0f;
  if (time > 0.0f) {
    do {
      spin(speed);
      co_await engine::NextFrame();
      elapsed += engine::Time::DeltaTime();
    } while (elapsed < time);
  }
  // The run-down starts from the rest pose so that it also ends near it: at 360 degrees per second
  // it lasts 2 seconds at half that speed on average, about one full turn, and the last reset
  // hardly shows.
  modelRoot->SetLocalRotation(engine::Quaternion::Identity());
  co_await engine::NextFrame();

  // Two turns at the given speed set the spin-down's length; without a
  // positive speed there is nothing to slow down, and the length would never end.
  if (speed > 0.0f) {
    const float duration = 2.0f * 360.0f / speed;
    elapsed = 0.0f;
    while (elapsed < duration) {
      spin(engine::Mathf::Lerp(speed, 0.0f, elapsed / duration));
      co_await engine::NextFrame();
      elapsed += engine::Time::DeltaTime();
    }
  }
  modelRoot->SetLocalRotation(engine::Quaternion::Identity());
}
