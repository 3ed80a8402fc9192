/*
 * Raises an animator flag on the root's animator when a bite trigger touches, then lowers it from
 * a sequence after the delay that the subclass supplies.
 */
#include "game/actors/HurtDetector.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/WaitForSeconds.h"

void HurtDetector::Start() { ownerAnimator = GetTransform()->Root()->GetComponent<engine::Animator>(); }

void HurtDetector::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("BiteDetector")) return;
  engine::Animator* animator = ownerAnimator.Get();
  if (animator == nullptr) return;
  animator->SetBool(ParameterId(), true);
  StartSequence(ResetFlag(ParameterId(), ResetDelay()));
}

engine::Sequence HurtDetector::ResetFlag(int parameter, float delay) {
  co_await engine::WaitForSeconds(delay);
  // Looked up again, since the animator may have been destroyed during the wait.
  if (engine::Animator* animator = ownerAnimator.Get()) animator->SetBool(parameter, false);
}
