/*
 * Draws a piece of meat toward the detector that touched it and destroys it once close.
 * OnTriggerEnter picks the target and FixedUpdate moves toward it, through the body that Start
 * prepared or, without one, the transform.
 */
#include "game/actors/Meat.h"

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"
#include "game/actors/MeatDetector.h"

void Meat::Start() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  meatBody = body;
  if (body == nullptr) return;
  body->SetMass(1.0f);
  body->SetDrag(1.0f);
  body->SetAngularDrag(1.0f);
  body->SetUseGravity(false);
  body->SetIsKinematic(false);
}

void Meat::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* object = other.GetGameObject();
  if (object == nullptr || object->Name() != MeatDetector::kObjectName) return;
  // The latest detector wins, so a piece already on its way can change course.
  attractor = object;
  isAttracted = true;
}

void Meat::FixedUpdate() {
  if (!isAttracted) return;
  const engine::GameObject* eater = attractor.Get();
  if (eater == nullptr || eater->IsDestroyed()) {
    // The eater is gone: the piece drifts free again, and another mouth may take it.
    isAttracted = false;
    attractor.Reset();
    return;
  }
  const engine::Vector3 position = GetTransform()->Position();
  const engine::Vector3 target = eater->GetTransform()->Position();
  const engine::Vector3 next = engine::Vector3::MoveTowards(position, target, distToHitSpeed);
  if (engine::Rigidbody* body = meatBody.Get()) {
    body->MovePosition(next);
  } else {
    GetTransform()->SetPosition(next);
  }
  // Measured from before this step's move: with the defaults, a piece 1.0 away moves to 0.6 and is
  // destroyed in the next step.
  if (engine::Vector3::Distance(position, target) < distToDestroyBite) engine::Destroy(GetGameObject());
}
