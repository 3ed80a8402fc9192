#pragma once

#include <memory>

#include "engine/animation/AnimationCurve.h"
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

// The animation graph that every creature model shares and the clips that
// play in it: a base layer of swimming, jumping, lying on the ground and
// dying, and a second layer for the mouth (attack) and the shake of a bite
// taken or given. Parameters are those the player actor and the hurt
// detectors drive. The clips move a model's "Body" and the "Tail" below it.
class CreatureAnimation {
 public:
  static constexpr const char* kControllerName = "CreatureController";
  static constexpr const char* kBodyPath = "Body";
  static constexpr const char* kTailPath = "Body/Tail";

  // Clip shapes: how fast and how far the tail beats, and how the body moves.
  struct Motion {
    float swimPeriod = 1.0f;
    float tailSwing = 25.0f;
  };

  static std::shared_ptr<engine::AnimatorController> BuildSharedController();
  // One swing of a looping track: out by amplitude, back through the rest
  // value (offset) to minus amplitude and home again over the period.
  static engine::AnimationCurve Beat(float period, float amplitude, float offset = 0.0f);

  static std::shared_ptr<engine::AnimationClip> SwimClip(std::string name, const Motion& motion);
  static std::shared_ptr<engine::AnimationClip> JumpClip(std::string name, const Motion& motion);
  static std::shared_ptr<engine::AnimationClip> GroundClip(std::string name, const Motion& motion);
  static std::shared_ptr<engine::AnimationClip> AttackClip(std::string name, const Motion& motion);
  static std::shared_ptr<engine::AnimationClip> ShakeClip(std::string name, const Motion& motion);
  static std::shared_ptr<engine::AnimationClip> DeathClip(std::string name, const Motion& motion);
};
