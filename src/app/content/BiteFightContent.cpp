/*
 * Builds the bite fight's animation graph, meat and sharks in code. BuildController makes the
 * graph first, since BuildShark takes it as an argument and hands it to the shark's animator.
 * Graph and shark are tied together by names: the bite clip animates the child at
 * CreatureAnimation::kBodyPath, and BuildShark names its model with that same constant. Trigger
 * and Child are the helpers that give these objects their sensing spheres and local offsets.
 */
#include "app/content/BiteFightContent.h"

#include <string>

#include "app/content/CreatureAnimation.h"
#include "app/content/MeshBuilder.h"
#include "app/content/PropBuilder.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "game/actors/BiteDectector.h"
#include "game/actors/HurtDetectorL.h"
#include "game/actors/HurtDetectorR.h"
#include "game/actors/Meat.h"
#include "game/actors/MeatDetector.h"
#include "game/actors/PlayerStats.h"
#include "game/creatures/SharkController.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorStateTransition;
using engine::GameObject;
using engine::Vector3;
using P = engine::AnimatorControllerParameter;

// Returns the collider rather than the object, so a caller can chain from it to the owning object
// and add a detector there.
engine::SphereCollider* Trigger(GameObject* object, float radius) {
  auto* collider = object->AddComponent<engine::SphereCollider>();
  collider->SetRadius(radius);
  collider->SetIsTrigger(true);
  return collider;
}

GameObject* Child(const char* name, GameObject* parent, const Vector3& at) {
  GameObject* child = GameObject::Create(name, parent->GetTransform());
  child->GetTransform()->SetLocalPosition(at);
  return child;
}

}  // namespace

// Builds a one-layer graph with two states: a trigger parameter starts Bite from wherever the
// graph is, and Bite falls back to Swim when its clip has played through. Parameter, state and
// clip names are plain strings, so a rename has to be made at each use.
std::shared_ptr<engine::AnimatorController> BiteFightContent::BuildController() {
  auto controller = std::make_shared<engine::AnimatorController>("BiteFightShark");
  for (const char* name : {"doIdle", "isMoving", "isRolling", "isAttacking", "isHurtL", "isHurtR"}) {
    controller->AddParameter(P::Bool(name));
  }
  for (const char* name : {"idleRandom", "attackIndex"}) controller->AddParameter(P::Int(name));
  for (const char* name : {"direction", "pitch", "roll"}) controller->AddParameter(P::Float(name));
  // Given an explicit starting value of 1, unlike the floats added in the loop above.
  controller->AddParameter(P::Float("velocity", 1.0f));
  controller->AddParameter(P::Trigger("isAttackingTrigger"));

  CreatureAnimation::Motion motion;
  controller->AddClip(CreatureAnimation::SwimClip("Swim", motion));
  auto bite = std::make_shared<engine::AnimationClip>("Bite", kBiteClipLength, false);
  // Stretches the model along its z axis, the way the shark faces: scale 1 at the start, 1.2 at
  // 0.14 s (0.35 * 0.4), and 1 again at 0.35 s, so the bite ends in the shape it began with.
  bite->SetCurve(CreatureAnimation::kBodyPath, engine::AnimationProperty::LocalScale, 2,
                 engine::AnimationCurve({engine::Keyframe(0.0f, 1.0f), engine::Keyframe(kBiteClipLength * 0.4f, 1.2f),
                                         engine::Keyframe(kBiteClipLength, 1.0f)}));
  // Raised at 0.05 s, well before the stretch peaks at 0.14 s, so the bite takes effect early in
  // the movement.
  bite->AddEvent(kBiteEventTime, "AttackEvent");
  controller->AddClip(bite);

  const int base = controller->AddLayer("Base");
  controller->AddState(base, engine::AnimatorState{"Swim", "Swim", 1.0f, {}});
  controller->AddState(base, engine::AnimatorState{"Bite", "Bite", 1.0f, {}});
  AnimatorStateTransition attack;
  attack.destinationState = "Bite";
  attack.conditions = {{AnimatorConditionMode::If, "isAttackingTrigger", 0.0f}};
  // Not tied to a source state, so the attack needs no separate transition out of Swim.
  controller->AddAnyStateTransition(base, attack);
  AnimatorStateTransition back;
  back.destinationState = "Swim";
  back.hasExitTime = true;
  // Exit time is a fraction of the clip, so 1 means the full 0.35 s; a smaller value would cut the
  // closing part of the stretch.
  back.exitTime = 1.0f;
  controller->AddTransition(base, "Bite", back);
  return controller;
}

GameObject* BiteFightContent::BuildMeat() {
  GameObject* meat = GameObject::CreateTemplate("Meat");
  meat->SetTag("Meat");
  meat->AddComponent<engine::Rigidbody>();
  Trigger(meat, 0.4f);
  meat->AddComponent<Meat>();
  // The visible piece is a child of its own, while the tag, body and trigger sit on the root.
  PropBuilder::Part("Piece", meat->GetTransform(), MeshBuilder::Ellipsoid("MeatPiece", Vector3(0.35f, 0.25f, 0.3f)),
                    PropBuilder::Flat("Meat", engine::Color(0.85f, 0.25f, 0.3f, 1.0f)), Vector3::Zero());
  return meat;
}

// The name also prefixes the material and mesh names, which keeps the parts of differently named
// sharks apart. The controller is shared by pointer, so sharks given the same one use the same
// graph.
GameObject* BiteFightContent::BuildShark(const char* name, const engine::Color& color,
                                         const std::shared_ptr<engine::AnimatorController>& controller) {
  GameObject* root = GameObject::CreateTemplate(name);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(1.0f);
  Trigger(root, 1.0f);
  root->AddComponent<engine::Animator>()->SetController(controller);
  root->AddComponent<PlayerStats>();

  auto material = PropBuilder::Flat(std::string(name) + "_Skin", color);
  // Must keep this name, because the bite clip finds the part to stretch by it. Tail and fin hang
  // below it and stretch along with it.
  GameObject* model = PropBuilder::Part(CreatureAnimation::kBodyPath, root->GetTransform(),
                                        MeshBuilder::Ellipsoid(std::string(name) + "_Body", Vector3(0.6f, 0.5f, 1.3f)),
                                        material, Vector3::Zero());
  PropBuilder::Part("Tail", model->GetTransform(), MeshBuilder::Cone(std::string(name) + "_Tail", 0.45f, 0.9f),
                    material, Vector3(0.0f, 0.0f, -1.1f), Vector3(0.0f, 180.0f, 0.0f));
  PropBuilder::Part("Fin", model->GetTransform(), MeshBuilder::Cone(std::string(name) + "_Fin", 0.3f, 0.7f), material,
                    Vector3(0.0f, 0.45f, -0.1f), Vector3(-70.0f, 0.0f, 0.0f));

  // Centred 1.4 ahead with radius 0.8, it covers z from 0.6 to 2.2 in front of the root.
  GameObject* mouth = Child("BiteDetector", root, Vector3(0.0f, 0.0f, 1.4f));
  mouth->SetTag("BiteDetector");
  Trigger(mouth, 0.8f);
  mouth->AddComponent<BiteDectector>();
  GameObject* meatMouth = Child(MeatDetector::kObjectName, root, Vector3(0.0f, 0.0f, 1.4f));
  // Wide, so the meat a kill scatters is caught by the same bite.
  Trigger(meatMouth, 7.0f);
  meatMouth->AddComponent<MeatDetector>();
  // An empty holder without a collider, 0.4 ahead of the mouth's centre.
  GameObject* holder = Child("BiteParent", root, Vector3(0.0f, 0.0f, 1.8f));
  // Left spans x from -1.1 to -0.1 and right from 0.1 to 1.1. The 0.2 gap keeps the two spheres
  // from overlapping; larger radii or smaller offsets could let one small contact touch both
  // sides.
  Trigger(Child("HurtDetectorL", root, Vector3(-0.6f, 0.0f, 0.0f)), 0.5f)->GetGameObject()->AddComponent<HurtDetectorL>();
  Trigger(Child("HurtDetectorR", root, Vector3(0.6f, 0.0f, 0.0f)), 0.5f)->GetGameObject()->AddComponent<HurtDetectorR>();

  // The rig is added once its parts exist, and its references are filled in by hand afterwards, so
  // they are not yet set while AddComponent runs.
  auto* rig = root->AddComponent<SharkController>();
  rig->biteDetector = mouth;
  rig->meatDetector = meatMouth;
  rig->biteParent = holder;
  return root;
}
