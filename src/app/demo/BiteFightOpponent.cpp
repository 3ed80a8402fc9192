/*
 * Runs a bite clock each frame, and turns and bites once a target, its distance and the interval
 * all allow it.
 */
#include "app/demo/BiteFightOpponent.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

void BiteFightOpponent::Update() {
  sinceBite += engine::Time::DeltaTime();
  const engine::GameObject* prey = target.Get();
  if (prey == nullptr) return;
  const engine::Vector3 toPrey = prey->GetTransform()->Position() - GetTransform()->Position();
  // Compares squared lengths: the default reach of 3 gives a limit of 9.
  if (toPrey.SqrMagnitude() > reach * reach || sinceBite < interval) return;
  sinceBite = 0.0f;
  GetTransform()->LookAt(prey->GetTransform()->Position());
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("isAttackingTrigger");
}
