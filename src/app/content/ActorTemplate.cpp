/*
 * Assembles the shared actor hierarchy from the top down: a template root, the pivot under it,
 * then the parts that must turn with the pivot. Child places an object relative to its parent, and
 * Mouth builds on it to add a trigger sphere. The root's rigid body comes last, and the actor
 * component is left to the caller.
 */
#include "app/content/ActorTemplate.h"

#include "app/content/GameLayers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Child(const char* name, engine::Transform* parent, const Vector3& position) {
  GameObject* child = GameObject::Create(name, parent);
  child->GetTransform()->SetLocalPosition(position);
  return child;
}

engine::SphereCollider* Mouth(const char* name, engine::Transform* pivot, const Vector3& position, float radius,
                              int layer) {
  GameObject* object = Child(name, pivot, position);
  object->SetLayer(layer);
  auto* collider = object->AddComponent<engine::SphereCollider>();
  collider->SetIsTrigger(true);
  collider->SetRadius(radius);
  return collider;
}

}  // namespace

GameObject* ActorTemplate::BuildTree(const std::string& name, bool localPlayer) {
  // Root and both mouths share this layer, while the solid body stays on PlayerBody for either
  // kind of actor.
  const int mouthLayer = localPlayer ? GameLayers::LocalPlayer : GameLayers::Player;
  GameObject* root = GameObject::CreateTemplate(name);
  root->SetLayer(mouthLayer);
  engine::Transform* rootTransform = root->GetTransform();

  GameObject* pivot = Child("Pivot", rootTransform, Vector3::Zero());
  engine::Transform* pivotTransform = pivot->GetTransform();
  Child("Model", pivotTransform, Vector3::Zero());
  // Just ahead of the mouth: the obstacle probe starts here.
  Child("RayStartPos", pivotTransform, Vector3(0.0f, 0.0f, -kBodyLength * 0.6f));
  // With a length of 1.4 the centres lie at z = -0.63 and -0.35, so the two spheres overlap and
  // leave no gap between them.
  Mouth("MouthCollider", pivotTransform, Vector3(0.0f, 0.0f, -kBodyLength * 0.45f), kMouthRadius, mouthLayer);
  Mouth("Mouth2Collider", pivotTransform, Vector3(0.0f, 0.0f, -kBodyLength * 0.25f), kMouth2Radius, mouthLayer);

  GameObject* body = Child("BodyCollider", pivotTransform, Vector3::Zero());
  body->SetTag("Shark");
  body->SetLayer(GameLayers::PlayerBody);
  auto* capsule = body->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(kBodyRadius);
  capsule->SetHeight(kBodyLength);
  // Direction 2 is the z axis, the line along which the mouths are placed.
  capsule->SetDirection(2);

  // Parented to the root, so turning the pivot does not swing the foam around; its height equals
  // the body radius.
  GameObject* surface = Child("Surface_Move", rootTransform, Vector3(0.0f, kBodyRadius, 0.0f));
  auto* foam = surface->AddComponent<engine::ParticleSystem>();
  foam->SetLoop(true);
  // Nothing is emitted until other code starts the system.
  foam->SetPlayOnAwake(false);
  foam->SetStartLifetime(0.6f);
  foam->SetStartSize(0.2f);
  foam->SetStartSpeed(0.5f);
  foam->SetEmissionRate(20.0f);

  // The actor sets the velocity every step and applies its own gravity out of
  // the water; the pivot turns, never the body.
  auto* rigidBody = root->AddComponent<engine::Rigidbody>();
  rigidBody->SetUseGravity(false);
  rigidBody->SetIsKinematic(true);
  rigidBody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                            engine::RigidbodyConstraints::FreezePositionZ);
  return root;
}
