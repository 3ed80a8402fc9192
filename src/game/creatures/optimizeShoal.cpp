#include "game/creatures/optimizeShoal.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/ShoalMember.h"

void optimizeShoal::Start() {
  found = true;
  // The renderer may sit deeper in the fish's model than right below it.
  const engine::Transform* parent = GetTransform()->Parent();
  entity = parent != nullptr ? parent->GetGameObject()->GetComponentInParent<ShoalMember>(true) : nullptr;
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
  // A fish of the model swimming in a match's flock has its own sleep; one
  // that left a shoal asleep gets its parts back.
  const bool partsAwake = awake || !member->InShoal();
  if (partsAwake != partsAsleep) return;
  partsAsleep = !partsAwake;
  // Walked in place: a fish comes in and out of view all through a match,
  // which must not allocate.
  SetPartsAwake(*member->GetGameObject(), partsAwake);
}

void optimizeShoal::SetPartsAwake(engine::GameObject& object, bool awake) const {
  for (int i = 0, n = object.ComponentCount(); i < n; ++i) {
    engine::Component* component = object.ComponentAt(i);
    if (auto* animator = dynamic_cast<engine::Animator*>(component)) {
      animator->SetEnabled(awake);
    } else if (auto* collider = dynamic_cast<engine::Collider*>(component)) {
      // Out of every view nothing eats it, and a shoal drifting through the
      // water would keep every sleeping fish's collider in the physics step.
      collider->SetEnabled(awake);
    } else if (auto* renderer = dynamic_cast<engine::Renderer*>(component)) {
      // The renderer that watches stays on, or the fish could never be seen again.
      if (&object != GetGameObject()) renderer->SetEnabled(awake);
    }
  }
  const engine::Transform* transform = object.GetTransform();
  for (int i = 0, n = transform->ChildCount(); i < n; ++i) SetPartsAwake(*transform->GetChild(i)->GetGameObject(), awake);
}
