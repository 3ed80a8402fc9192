/*
 * Builds the creatures' clips and the state graph that plays them. The clip builders take a
 * Motion, so the same code makes the shared clips from default values and a creature's own clips
 * from its spec. The graph has two layers with separate states: one for moving and dying, one for
 * the mouth. States, clips and parameters refer to each other by string, so a renamed one must
 * change everywhere it is used.
 */
#include "app/content/CreatureAnimation.h"

#include <utility>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"

namespace {

using engine::AnimationCurve;
using engine::AnimationProperty;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::AnimatorControllerParameter;
using engine::AnimatorControllerParameterType;
using engine::AnimatorStateTransition;
using engine::Keyframe;

// A back-and-forth beat of the amplitude over the period: 0, +a, 0, -a, 0.
AnimatorCondition When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If) {
  // If passes while the parameter is set, IfNot while it is not.
  AnimatorCondition condition;
  condition.mode = mode;
  condition.parameter = std::move(parameter);
  return condition;
}

// Sets only the target and the conditions; the other transition settings keep their defaults.
AnimatorStateTransition To(std::string destination, std::vector<AnimatorCondition> conditions) {
  AnimatorStateTransition transition;
  transition.destinationState = std::move(destination);
  transition.conditions = std::move(conditions);
  return transition;
}

// Exit time is a fraction of the clip, so 1.0 waits for one full play. The conditions must hold as
// well: a 0.4 second attack leaves no sooner than 0.4 seconds, and later if its condition is still
// unmet.
AnimatorStateTransition AtEnd(std::string destination, std::vector<AnimatorCondition> conditions = {}) {
  AnimatorStateTransition transition = To(std::move(destination), std::move(conditions));
  transition.hasExitTime = true;
  transition.exitTime = 1.0f;
  return transition;
}

engine::AnimatorState State(std::string name, std::string clipName) {
  engine::AnimatorState state;
  state.name = std::move(name);
  state.clipName = std::move(clipName);
  return state;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> CreatureAnimation::BuildSharedController() {
  auto controller = std::make_shared<engine::AnimatorController>(kControllerName);
  controller->AddParameter(AnimatorControllerParameter::Float("MoveSpeed", 1.0f));
  for (const char* name : {"Jump", "Ground", "Die", "DetectPlayer", "AttackPlayer", "isHurtL", "isHurtR"}) {
    controller->AddParameter(AnimatorControllerParameter::Bool(name));
  }
  // A trigger is used up by the transition it fires, so one set gives one attack. The bools above
  // hold until they are cleared.
  controller->AddParameter(AnimatorControllerParameter::Trigger("Attack"));

  const Motion shared;
  controller->AddClip(SwimClip("Swim", shared));
  controller->AddClip(JumpClip("Jump", shared));
  controller->AddClip(GroundClip("Ground", shared));
  controller->AddClip(AttackClip("Attack", shared));
  controller->AddClip(ShakeClip("Shake", shared));
  controller->AddClip(DeathClip("Death", shared));

  const int base = controller->AddLayer("Base");
  controller->AddState(base, State("Swim", "Swim"));
  controller->AddState(base, State("Jump", "Jump"));
  controller->AddState(base, State("Ground", "Ground"));
  controller->AddState(base, State("Death", "Death"));
  AnimatorStateTransition die = To("Death", {When("Die")});
  // Die stays true while the creature is dead. Without this the any-state transition would keep
  // restarting Death.
  die.canTransitionToSelf = false;
  controller->AddAnyStateTransition(base, die);
  // A creature enters Ground only from Jump and leaves it the same way: clearing Ground returns to
  // Jump, and from there a cleared Jump leads to Swim.
  controller->AddTransition(base, "Swim", To("Jump", {When("Jump")}));
  controller->AddTransition(base, "Jump", To("Ground", {When("Ground")}));
  controller->AddTransition(base, "Jump", To("Swim", {When("Jump", AnimatorConditionMode::IfNot)}));
  controller->AddTransition(base, "Ground", To("Jump", {When("Ground", AnimatorConditionMode::IfNot)}));
  // Clearing Die is the way back out of Death.
  controller->AddTransition(base, "Death", To("Swim", {When("Die", AnimatorConditionMode::IfNot)}));

  // A layer of its own lets a creature bite or shake while the base layer goes on swimming or
  // jumping.
  const int mouth = controller->AddLayer("Mouth", 1.0f);
  controller->AddState(mouth, State("Idle", ""));
  controller->AddState(mouth, State("Attack", "Attack"));
  controller->AddState(mouth, State("Shake", "Shake"));
  controller->AddTransition(mouth, "Idle", To("Attack", {When("Attack")}));
  controller->AddTransition(mouth, "Idle", To("Attack", {When("DetectPlayer")}));
  // Three separate transitions mean that any one of these parameters starts the shake.
  controller->AddTransition(mouth, "Idle", To("Shake", {When("AttackPlayer")}));
  controller->AddTransition(mouth, "Idle", To("Shake", {When("isHurtL")}));
  controller->AddTransition(mouth, "Idle", To("Shake", {When("isHurtR")}));
  controller->AddTransition(mouth, "Attack",
                            AtEnd("Idle", {When("DetectPlayer", AnimatorConditionMode::IfNot)}));
  // The conditions of a single transition must all hold, so the shake ends only when all three
  // parameters are clear. While one stays set, the state remains in Shake.
  controller->AddTransition(mouth, "Shake",
                            AtEnd("Idle", {When("AttackPlayer", AnimatorConditionMode::IfNot),
                                           When("isHurtL", AnimatorConditionMode::IfNot),
                                           When("isHurtR", AnimatorConditionMode::IfNot)}));
  return controller;
}

std::shared_ptr<engine::AnimationClip> CreatureAnimation::SwimClip(std::string name, const Motion& motion) {
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), motion.swimPeriod, true);
  // The number after the property is the axis: 1 is y, a swing from side to side, and 2 is z, a
  // roll along the body. The body swings a fifth as far as the tail, so 30 degrees at the tail is
  // 6 at the body.
  clip->SetCurve(kTailPath, AnimationProperty::LocalRotation, 1, Beat(motion.swimPeriod, motion.tailSwing));
  clip->SetCurve(kBodyPath, AnimationProperty::LocalRotation, 1,
                 Beat(motion.swimPeriod, motion.tailSwing * 0.2f));
  // Upright: a creature that swims on after its death roll (a continue, the
  // next match, the title) turns its belly down again.
  clip->SetCurve(kBodyPath, AnimationProperty::LocalRotation, 2,
                 AnimationCurve({Keyframe(0.0f, 0.0f), Keyframe(motion.swimPeriod, 0.0f)}));
  return clip;
}

std::shared_ptr<engine::AnimationClip> CreatureAnimation::JumpClip(std::string name, const Motion& motion) {
  // Half the swim period doubles the pace: a period of 1.0 and a swing of 20 become 0.5 and 32.
  const float length = motion.swimPeriod * 0.5f;
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, true);
  // A fast, wide beat: the creature thrashes while out of the water.
  clip->SetCurve(kTailPath, AnimationProperty::LocalRotation, 1, Beat(length, motion.tailSwing * 1.6f));
  return clip;
}

std::shared_ptr<engine::AnimationClip> CreatureAnimation::GroundClip(std::string name, const Motion& motion) {
  // Slower than swimming: the beat takes twice the period, the body rocks 12 degrees to either
  // side and the tail swings half as far.
  const float length = motion.swimPeriod * 2.0f;
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, true);
  clip->SetCurve(kBodyPath, AnimationProperty::LocalRotation, 2, Beat(length, 12.0f));
  clip->SetCurve(kTailPath, AnimationProperty::LocalRotation, 1, Beat(length, motion.tailSwing * 0.5f));
  return clip;
}

std::shared_ptr<engine::AnimationClip> CreatureAnimation::AttackClip(std::string name, const Motion& motion) {
  // A fixed length, so an attack lasts equally long for all creatures; only the tail swing varies.
  // The stretch peaks at 0.16 seconds and returns to 1.0, so the body is not left deformed.
  const float length = 0.4f;
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, false);
  // A lunge: the body stretches forward (towards -z, where the head is) and back.
  clip->SetCurve(
      kBodyPath, AnimationProperty::LocalScale, 2,
      AnimationCurve({Keyframe(0.0f, 1.0f), Keyframe(length * 0.4f, 1.15f), Keyframe(length, 1.0f)}));
  clip->SetCurve(kTailPath, AnimationProperty::LocalRotation, 1, Beat(length, motion.tailSwing));
  return clip;
}

std::shared_ptr<engine::AnimationClip> CreatureAnimation::ShakeClip(std::string name, const Motion& motion) {
  const float length = 0.6f;
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, false);
  // The swings shrink from 15 to 6 degrees, and the curve starts and ends at 0 so the body is
  // level again when the shake is over.
  AnimationCurve shake({Keyframe(0.0f, 0.0f), Keyframe(0.1f, 15.0f), Keyframe(0.2f, -15.0f),
                        Keyframe(0.3f, 12.0f), Keyframe(0.4f, -12.0f), Keyframe(0.5f, 6.0f),
                        Keyframe(length, 0.0f)});
  clip->SetCurve(kBodyPath, AnimationProperty::LocalRotation, 2, shake);
  clip->SetCurve(kTailPath, AnimationProperty::LocalRotation, 1, Beat(length, motion.tailSwing * 0.5f));
  return clip;
}

std::shared_ptr<engine::AnimationClip> CreatureAnimation::DeathClip(std::string name, const Motion& motion) {
  // The clip does not loop and ends at 180 degrees, so the body stays turned over. The roll curve
  // in SwimClip is what brings it back to 0.
  const float length = 1.0f;
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, false);
  // Rolls belly up and stops beating.
  clip->SetCurve(kBodyPath, AnimationProperty::LocalRotation, 2,
                 AnimationCurve::EaseInOut(0.0f, 0.0f, length, 180.0f));
  clip->SetCurve(kTailPath, AnimationProperty::LocalRotation, 1,
                 AnimationCurve::EaseInOut(0.0f, motion.tailSwing, length, 0.0f));
  return clip;
}

// Five keys a quarter period apart. The first and last are equal, so a looping clip repeats
// without a jump. The offset moves the centre of the swing: period 2, amplitude 10 and offset 5
// give 5, 15, 5, -5, 5 at 0, 0.5, 1, 1.5 and 2 seconds.
AnimationCurve CreatureAnimation::Beat(float period, float amplitude, float offset) {
  return AnimationCurve({Keyframe(0.0f, offset), Keyframe(period * 0.25f, offset + amplitude),
                         Keyframe(period * 0.5f, offset), Keyframe(period * 0.75f, offset - amplitude),
                         Keyframe(period, offset)});
}
