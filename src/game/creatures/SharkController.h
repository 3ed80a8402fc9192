#pragma once

#include <string_view>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}

class BiteDectector;
class PlayerStats;

// Scene data of the shark rig.
struct SharkControllerSettings {
  bool disableSwimming = false;
  bool disableAttacking = false;
  // Bites cause this shark no damage.
  bool isInmortal = false;
  // Forward distance per physics step per unit of forward speed.
  float swimmingSpeedMult = 0.15f;
  float forwardShiftMaxSpeed = 2.0f;
  float animatorVelocityWithShift = 2.2f;
  float normalToShiftVelocityTime = 5.0f;
  bool autoPitchRollAlign = true;
  float autoPitchRollSpeed = 0.1f;
  float idleChangeProbability = 0.2f;
  // Idle variants are numbered 1 to idleCountAnim - 1.
  int idleCountAnim = 4;
  float yawSpeed = 1.2f;
  // 0 disables rolling.
  float rollSpeed = 1.2f;
  float pitchSpeed = 1.2f;
  float rotateShiftMultKeyboard = 4.0f;
  // Steer with the mouse instead of the keyboard axes.
  bool mouseRotationControlled = true;
  bool righMousePressedToRotate = true;
  float rotateShiftMultMouse = 4.0f;
  float rotateStopMultMouse = 4.0f;
  engine::Ref<engine::GameObject> biteDetector;
  engine::Ref<engine::GameObject> meatDetector;
  // Where a grabbed shark is attached.
  engine::Ref<engine::GameObject> biteParent;
  // Attack variants are numbered 0 to attackAnimation.
  int attackAnimation = 2;
  bool allowParentToAttacker = true;
  // A grab happens when a draw in 0..1 exceeds this.
  float chanceToLetGo = 0.8f;
  // Attack input absorbs (holds) instead of biting.
  bool isWhaleShark = false;
  float timeAbsorbing = 2.0f;
};

// Steers a free-swimming shark model with keyboard and mouse and plays its
// bites through the model's animator: a development rig for shark models,
// and the fighter of the bite-fight scene. Its animation events switch the
// bite and meat detectors on and off; a bite detector that touches it takes
// its health.
class SharkController : public engine::ComponentClone<SharkController>, public SharkControllerSettings {
 public:
  SharkController() = default;
  SharkController(const SharkController& o) : ComponentClone(o), SharkControllerSettings(o) {}

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // The model's animation events: "DoIdle", "AttackEvent", "AttackSqueeze",
  // "AttackSharkWhale" and "DisableAttack".
  bool OnMessage(std::string_view name) override;

  void DoIdle();
  void AttackEvent();
  void AttackSqueeze();
  void AttackSharkWhale();
  void DisableAttack();

  bool IsMoving() const { return moving; }
  bool IsRolling() const { return rolling; }
  bool HitRecently() const { return hitRecently; }
  bool HeldByAttacker() const { return heldByAttacker; }
  float ForwardSpeed() const { return forwardSpeed; }
  float YawInput() const { return yawInput; }
  float PitchInput() const { return pitchInput; }
  float VelocityParam() const { return velocityParam; }
  BiteDectector* LastBiter() const { return lastBiter.Get(); }

 private:
  void ReadMoveInput();
  void ReadAttackInput();
  void Swim();
  void AutoAlign();
  void TryHoldOnAttacker();
  void PlayRandomIdle();
  void Detach();
  void ClearHitFlag();
  engine::Sequence After(float seconds, void (SharkController::*step)());

  float absorbStartTime = 0.0f;
  engine::ObjectRef<BiteDectector> lastBiter;
  bool hitRecently = false;
  bool heldByAttacker = false;
  engine::ObjectRef<engine::Animator> animator;
  engine::ObjectRef<engine::Rigidbody> body;
  engine::ObjectRef<PlayerStats> stats;
  float velocityParam = 1.0f;
  bool moving = false;
  bool rolling = false;
  float verticalInput = 0.0f;
  float forwardSpeed = 0.0f;
  float yawInput = 0.0f;
  float pitchInput = 0.0f;
  float rollInput = 0.0f;
  engine::SequenceHandle clearHitRoutine;
};
