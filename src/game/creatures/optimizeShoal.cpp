#include "game/creatures/optimizeShoal.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/ShoalMember.h"

void optimizeShoal::Start() {
  found = true;
  const engine::Transform* parent = GetTransform()->Parent();
  entity = parent != nullptr ? parent->GetGameObject()->GetComponent<ShoalMember>() : nullptr;
  // Until its renderer has been seen the fish stays asleep.
  SetAwake(pending == 1);
}

void optimizeShoal::OnBecameVisible() {
  if (!found) {
    pending = 1;
    return;
  }
  SetAwake(true);
}

void optimizeShoal::OnBecameInvisible() {
  if (!found) {
    pending = 0;
    return;
  }
  SetAwake(false);
}

void optimizeShoal::SetAwake(bool awake) {
  ShoalMember* member = entity.Get();
  if (member == nullptr) return;
  // Switching the component off alone leaves its movement sequence running
  // and its animators playing; both follow the switch.
  member->SetEnabled(awake);
  if (awake) {
    member->StartMove();
  } else {
    member->StopMove();
  }
  std::vector<engine::Animator*> animators;
  member->GetComponentsInChildren(animators, true);
  for (engine::Animator* animator : animators) animator->SetEnabled(awake);
  // The renderer that watches stays on, or the fish could never be seen again.
  std::vector<engine::Renderer*> renderers;
  member->GetComponentsInChildren(renderers, true);
  for (engine::Renderer* renderer : renderers) {
    if (renderer->GetGameObject() != GetGameObject()) renderer->SetEnabled(awake);
  }
}
