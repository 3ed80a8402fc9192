/*
 * Steers a shark from player input and settles the bites it gives and takes. Update turns keys and
 * mouse into stored inputs and animator parameters; FixedUpdate moves the body from those stored
 * values, so a physics step works with the latest frame's input. Named messages open the bite and
 * meat detectors, and delayed steps or a further message close them. OnTriggerEnter is the
 * receiving side: it reads the flags the biter's own controller set on its detector, takes the
 * damage and may hang this shark on the attacker for a moment.
 */
#include "game/creatures/SharkController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/BiteDectector.h"
#include "game/actors/PlayerStats.h"

namespace {

using engine::Animator;

struct Params {
  int doIdle = Animator::StringToHash("doIdle");
  int idleRandom = Animator::StringToHash("idleRandom");
  int isMoving = Animator::StringToHash("isMoving");
  int isRolling = Animator::StringToHash("isRolling");
  int isAttacking = Animator::StringToHash("isAttacking");
  int isAttackingTrigger = Animator::StringToHash("isAttackingTrigger");
  int attackIndex = Animator::StringToHash("attackIndex");
  int velocity = Animator::StringToHash("velocity");
  int direction = Animator::StringToHash("direction");
  int pitch = Animator::StringToHash("pitch");
  int roll = Animator::StringToHash("roll");
};

// The names are hashed on the first call, not during static initialisation, and every shark shares
// the result.
const Params& P() {
  static const Params params;
  return params;
}

// The dead zone for all axes: 0.05 counts as no input, -0.3 as input.
bool Outside(float value) { return value < -0.1f || value > 0.1f; }

bool AttackDown() {
  return engine::Input::GetKeyDown(engine::KeyCode::Space) || engine::Input::GetMouseButtonDown(0);
}
bool AttackHeld() { return engine::Input::GetKey(engine::KeyCode::Space) || engine::Input::GetMouseButton(0); }
bool AttackUp() { return engine::Input::GetKeyUp(engine::KeyCode::Space) || engine::Input::GetMouseButtonUp(0); }

}  // namespace

void SharkController::Start() {
  animator = GetComponent<Animator>();
  body = GetComponent<engine::Rigidbody>();
  stats = GetComponent<PlayerStats>();
  // Both detectors start off, so touching another shark bites only once an attack turns them on.
  if (biteDetector.Get() != nullptr) biteDetector->SetActive(false);
  if (meatDetector.Get() != nullptr) meatDetector->SetActive(false);
  if (engine::Rigidbody* rigid = body.Get()) {
    rigid->SetUseGravity(false);
    rigid->SetDrag(1.0f);
    rigid->SetAngularDrag(1.0f);
    rigid->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
  }
}

void SharkController::Update() {
  ReadMoveInput();
  if (!disableAttacking) ReadAttackInput();
}

void SharkController::ReadMoveInput() {
  const float dt = engine::Time::DeltaTime();
  verticalInput = engine::Input::GetAxis("Vertical");
  if (mouseRotationControlled) {
    if (righMousePressedToRotate && !engine::Input::GetMouseButton(1)) {
      // With the button up the turn fades out instead of stopping dead: at a gain of 5 and a frame
      // of 0.02 s, a yaw of 1 becomes 0.9.
      yawInput = engine::Mathf::Lerp(yawInput, 0.0f, dt * rotateStopMultMouse);
      pitchInput = engine::Mathf::Lerp(pitchInput, 0.0f, dt * rotateStopMultMouse);
    } else {
      // Mouse movement adds up in the stored input, so the shark keeps turning while the mouse
      // rests. An axis value of 2 adds 0.2, up to the limit of 1.
      yawInput = engine::Mathf::Clamp(yawInput + engine::Input::GetAxis("Mouse X") * 0.1f, -1.0f, 1.0f);
      pitchInput = engine::Mathf::Clamp(pitchInput - engine::Input::GetAxis("Mouse Y") * 0.1f, -1.0f, 1.0f);
    }
  } else {
    yawInput = engine::Input::GetAxis("Horizontal") * 0.4f;
    pitchInput = engine::Input::GetAxis("Pitch") * 0.4f;
    rollInput = engine::Input::GetAxis("Roll") * 0.4f;
  }
  Animator* anim = animator.Get();
  if (anim != nullptr) {
    anim->SetFloat(P().direction, yawInput);
    anim->SetFloat(P().pitch, pitchInput);
    if (rollSpeed > 0.0f) anim->SetFloat(P().roll, rollInput);
  }
  // Rolling is kept apart from moving: AutoAlign looks at moving alone, while Swim brakes only
  // when both are false.
  moving = Outside(verticalInput) || Outside(yawInput) || Outside(pitchInput);
  rolling = rollSpeed > 0.0f && Outside(rollInput);
  if (anim != nullptr) {
    anim->SetBool(P().isMoving, moving);
    anim->SetBool(P().isRolling, rolling);
  }
  const float rate = normalToShiftVelocityTime * dt;
  // Shift counts only together with the vertical axis; held alone, it leaves the shark at its
  // normal speed.
  if (engine::Input::GetKey(engine::KeyCode::LeftShift) && Outside(verticalInput)) {
    velocityParam = engine::Mathf::Lerp(velocityParam, animatorVelocityWithShift, rate);
    forwardSpeed = engine::Mathf::Lerp(forwardSpeed, forwardShiftMaxSpeed, rate);
  } else {
    velocityParam = engine::Mathf::Lerp(velocityParam, 1.0f, rate);
    // Not scaled by the frame time: with the default gain the speed follows the axis at once.
    forwardSpeed = engine::Mathf::Lerp(forwardSpeed, verticalInput, normalToShiftVelocityTime);
  }
  if (anim != nullptr) anim->SetFloat(P().velocity, velocityParam);
}

void SharkController::ReadAttackInput() {
  Animator* anim = animator.Get();
  // A whale shark absorbs for as long as the attack is held, but at most timeAbsorbing seconds
  // after the press. With a limit of 3 the flag is on at 2 s and off at 4 s, even if still held; a
  // new press restarts the time.
  if (isWhaleShark) {
    if (AttackDown()) {
      absorbStartTime = engine::Time::GameTime();
      engine::Log::Info("Absorbing");
    }
    if (AttackHeld()) {
      const bool absorbing = engine::Time::GameTime() - absorbStartTime <= timeAbsorbing;
      if (anim != nullptr) anim->SetBool(P().isAttacking, absorbing);
    }
    if (AttackUp() && anim != nullptr) anim->SetBool(P().isAttacking, false);
    return;
  }
  if (AttackDown() && anim != nullptr) {
    // The trigger fires once per press, while isAttacking below follows the button for as long as
    // it is held.
    anim->SetTrigger(P().isAttackingTrigger);
    anim->SetInteger(P().attackIndex, engine::Random::Range(0, attackAnimation + 1));
  }
  if (anim != nullptr) anim->SetBool(P().isAttacking, AttackHeld());
}

void SharkController::FixedUpdate() {
  AutoAlign();
  if (!disableSwimming) Swim();
}

// Levels pitch and roll while keeping the heading. Each physics step covers the share
// autoPitchRollSpeed of the turn still left, so it slows as it nears level. It runs even with
// swimming disabled.
void SharkController::AutoAlign() {
  engine::Rigidbody* rigid = body.Get();
  if (!autoPitchRollAlign || moving || rigid == nullptr) return;
  const engine::Quaternion rotation = rigid->Rotation();
  const engine::Quaternion level = engine::Quaternion::Euler(0.0f, rotation.EulerAngles().y, 0.0f);
  rigid->MoveRotation(engine::Quaternion::Slerp(rotation, level, autoPitchRollSpeed));
}

void SharkController::Swim() {
  engine::Rigidbody* rigid = body.Get();
  if (rigid == nullptr) return;
  if (!moving && !rolling) {
    // Velocity left in the body fades bit by bit: with a step of 0.02 s, a speed of 5 becomes 4.9.
    rigid->SetVelocity(engine::Vector3::Lerp(rigid->Velocity(), engine::Vector3::Zero(), engine::Time::FixedDeltaTime()));
    return;
  }
  const engine::Quaternion rotation = rigid->Rotation();
  // The distance is per physics step, not per second: a forwardSpeed of 1 with a multiplier of 0.1
  // moves 0.1 units each step, along the body's own forward axis.
  rigid->MovePosition(rigid->Position() + rotation * engine::Vector3::Forward() * (forwardSpeed * swimmingSpeedMult));
  if (!mouseRotationControlled) {
    // Degrees per physics step about the body's own axes: a pitch input of 0.4 with a pitchSpeed
    // of 5 and a multiplier of 1 turns it by 2.
    const engine::Vector3 turn =
        engine::Vector3(pitchInput * pitchSpeed, yawInput * yawSpeed, -rollInput * rollSpeed) * rotateShiftMultKeyboard;
    rigid->MoveRotation(rotation * engine::Quaternion::Euler(turn));
    return;
  }
  const engine::Vector3 turn = engine::Vector3(pitchInput, yawInput, 0.0f) * rotateShiftMultMouse;
  const engine::Vector3 aimed = (rotation * engine::Quaternion::Euler(turn)).EulerAngles();
  // Dropping z takes the roll out of the target, so steering by mouse also brings the shark
  // upright.
  const engine::Quaternion target = engine::Quaternion::Euler(aimed.x, aimed.y, 0.0f);
  engine::Quaternion next = engine::Quaternion::Lerp(rotation, target, 0.6f);
  const engine::Vector3 angles = next.EulerAngles();
  // Pitch is held within 45 degrees either way. Angles below zero read as 180 to 360 here, so -60
  // arrives as 300 and is set to 315, which is -45, while 60 is set to 45.
  if (angles.x >= 45.0f && angles.x < 180.0f) {
    next = engine::Quaternion::Euler(45.0f, angles.y, angles.z);
  } else if (angles.x >= 180.0f && angles.x < 315.0f) {
    next = engine::Quaternion::Euler(315.0f, angles.y, angles.z);
  }
  rigid->MoveRotation(next);
}

bool SharkController::OnMessage(std::string_view name) {
  if (name == "DoIdle") {
    DoIdle();
  } else if (name == "AttackEvent") {
    AttackEvent();
  } else if (name == "AttackSqueeze") {
    AttackSqueeze();
  } else if (name == "AttackSharkWhale") {
    AttackSharkWhale();
  } else if (name == "DisableAttack") {
    DisableAttack();
  } else {
    // False tells the caller that the name was not handled here.
    return false;
  }
  return true;
}

// Each start waits on its own; starting another does not cancel an earlier one.
engine::Sequence SharkController::After(float seconds, void (SharkController::*step)()) {
  co_await engine::WaitForSeconds(seconds);
  (this->*step)();
}

void SharkController::DoIdle() {
  // With a probability of 0.3, about three messages in ten lead to a new idle.
  if (engine::Random::Value() < idleChangeProbability) {
    StartSequence(After(engine::Random::Range(0.0f, 2.0f), &SharkController::PlayRandomIdle));
  }
}

void SharkController::PlayRandomIdle() {
  Animator* anim = animator.Get();
  if (anim == nullptr) return;
  anim->SetBool(P().doIdle, true);
  anim->SetInteger(P().idleRandom, engine::Random::Range(1, idleCountAnim));
}

void SharkController::AttackEvent() {
  if (biteDetector.Get() != nullptr) {
    biteDetector->SetActive(true);
    // The bitten shark reads this flag in its OnTriggerEnter to choose the damage.
    if (auto* detector = biteDetector->GetComponent<BiteDectector>()) detector->Baiting = true;
  }
  if (meatDetector.Get() != nullptr) meatDetector->SetActive(true);
  StartSequence(After(0.1f, &SharkController::DisableAttack));
}

// Opens the bite detector alone, for 0.2 s where AttackEvent gives 0.1 s, and marks the bite as a
// squeeze.
void SharkController::AttackSqueeze() {
  if (biteDetector.Get() != nullptr) {
    biteDetector->SetActive(true);
    if (auto* detector = biteDetector->GetComponent<BiteDectector>()) detector->BaitSqueezing = true;
  }
  StartSequence(After(0.2f, &SharkController::DisableAttack));
}

// Starts no timer: the meat detector stays on until DisableAttack runs.
void SharkController::AttackSharkWhale() {
  if (meatDetector.Get() != nullptr) meatDetector->SetActive(true);
}

// Closes whatever any of the attacks opened, so both flags are cleared whichever was set.
void SharkController::DisableAttack() {
  if (biteDetector.Get() != nullptr) {
    biteDetector->SetActive(false);
    if (auto* detector = biteDetector->GetComponent<BiteDectector>()) {
      detector->Baiting = false;
      detector->BaitSqueezing = false;
    }
  }
  if (meatDetector.Get() != nullptr) meatDetector->SetActive(false);
}

void SharkController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("BiteDetector") || hitRecently) return;
  // A tagged trigger that is not a bite detector bites nothing.
  BiteDectector* biter = other.GetComponent<BiteDectector>();
  if (biter == nullptr) return;
  // Set only once a real biter is found, so other tagged triggers do not use up the 0.2 s in which
  // further bites are ignored.
  hitRecently = true;
  StopSequence(clearHitRoutine);
  clearHitRoutine = StartSequence(After(0.2f, &SharkController::ClearHitFlag));
  // TryHoldOnAttacker reads lastBiter, so it is stored first.
  lastBiter = biter;
  if (allowParentToAttacker) TryHoldOnAttacker();
  // Comes after the hold, so a shark that takes no damage can still be carried along.
  if (isInmortal) return;
  PlayerStats* own = stats.Get();
  if (own == nullptr) return;
  // A plain bite wins if both flags are set; with neither set the contact costs no health.
  if (biter->Baiting) {
    own->ReduceHealt(biter->GetDamage());
  } else if (biter->BaitSqueezing) {
    own->ReduceHealt(biter->GetDamageWithSqueeze());
  }
}

void SharkController::ClearHitFlag() { hitRecently = false; }

void SharkController::TryHoldOnAttacker() {
  BiteDectector* biter = lastBiter.Get();
  const PlayerStats* own = stats.Get();
  if (biter == nullptr || own == nullptr) return;
  const PlayerStats* attacker = biter->RootStats();
  // Only an attacker at least as heavy as this shark can hold it; equal weight is enough.
  if (attacker == nullptr || attacker->Weight < own->Weight) return;
  // With a chanceToLetGo of 0.3, a draw of 0.5 holds and one of 0.2 lets go.
  heldByAttacker = engine::Random::Value() > chanceToLetGo;
  if (!heldByAttacker) return;
  const SharkController* holder = attacker->GetComponent<SharkController>();
  engine::GameObject* parent = holder != nullptr ? holder->biteParent.Get() : nullptr;
  if (parent == nullptr) return;
  // Keeping the world placement stops the shark from jumping as it changes parent.
  GetTransform()->SetParent(parent->GetTransform(), true);
  StartSequence(After(0.2f, &SharkController::Detach));
}

// Leaves the shark with no parent at all; one it had before the bite is not restored.
void SharkController::Detach() { GetTransform()->SetParent(nullptr, true); }
