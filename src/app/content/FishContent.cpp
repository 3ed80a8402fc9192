/*
 * Builds the fish templates, the flock template and the swim animation, and puts the templates
 * into the resource registry. Fill makes one controller and hands it to BuildFish for each look in
 * the two tables at the top, then stores the results in the registry's normal and special lists.
 * BuildFish derives the body, the fins and the collider from the look's half extents, so a fish
 * changes size through its table row alone.
 */
#include "app/content/FishContent.h"

#include "app/content/CreatureAnimation.h"

#include <array>

#include "app/content/GameLayers.h"
#include "app/content/PropBuilder.h"
#include "data/ResourceManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/actors/Entity.h"
#include "game/creatures/Fish.h"
#include "game/creatures/FishFlock.h"
#include "game/creatures/optimizeShoal.h"

namespace {

constexpr float kShoalSpeed = 6.0f;

using engine::Color;
using engine::Vector3;

// NormalFishCount and Fill both follow this table, so a new row needs only the array size raised
// to match. The half extents double to the full size: Fish01 is 0.24 by 0.44 by 0.90.
const std::array<FishContent::FishLook, 2> kNormalFish = {{
    {"Fish01", {0.30f, 0.55f, 0.85f, 1.0f}, {0.20f, 0.35f, 0.70f, 1.0f}, {0.12f, 0.22f, 0.45f}, false},
    {"Fish02", {0.98f, 0.80f, 0.20f, 1.0f}, {0.95f, 0.45f, 0.15f, 1.0f}, {0.10f, 0.30f, 0.36f}, false},
}};

const FishContent::FishLook kSpecialFish = {
    "SpecialFish01", {1.0f, 0.72f, 0.12f, 1.0f}, {0.95f, 0.25f, 0.35f, 1.0f}, {0.16f, 0.30f, 0.62f}, true};

// A back-and-forth beat of the amplitude over the period: 0, +a, 0, -a, 0.
}  // namespace

int FishContent::NormalFishCount() { return static_cast<int>(kNormalFish.size()); }

std::shared_ptr<engine::AnimatorController> FishContent::BuildController() {
  auto controller = std::make_shared<engine::AnimatorController>(kControllerName);
  controller->AddParameter(engine::AnimatorControllerParameter::Float("MoveSpeed", 1.0f));

  // The clip and both beats share this length, so that the loop ends on the pose it began with.
  constexpr float period = 0.6f;
  auto swim = std::make_shared<engine::AnimationClip>("FishSwim", period, true);
  // The curve paths are the names of parts directly under the animator's object, so renaming a
  // part in BuildFish stops its motion. Component 1 is the turn about y, which sways the tail
  // sideways, far wider than the body.
  swim->SetCurve("Tail", engine::AnimationProperty::LocalRotation, 1, CreatureAnimation::Beat(period, 25.0f));
  swim->SetCurve("Body", engine::AnimationProperty::LocalRotation, 1, CreatureAnimation::Beat(period, 4.0f));
  controller->AddClip(swim);

  const int base = controller->AddLayer("Base");
  engine::AnimatorState state;
  state.name = "Swim";
  state.clipName = "FishSwim";
  controller->AddState(base, state);
  return controller;
}

engine::GameObject* FishContent::BuildFish(const FishLook& look,
                                           const std::shared_ptr<engine::AnimatorController>& controller) {
  engine::GameObject* root = engine::GameObject::CreateTemplate(look.name);
  root->SetTag("Food");
  root->SetLayer(GameLayers::Food);
  engine::Transform* rootTransform = root->GetTransform();

  // The first child is the model that the fish turns and scales.
  engine::GameObject* model = engine::GameObject::Create("Model", rootTransform);
  engine::Transform* modelTransform = model->GetTransform();
  const Vector3& h = look.halfExtents;
  const auto bodyMaterial = PropBuilder::Flat(look.name + "_Body", look.body);
  const auto finMaterial = PropBuilder::Flat(look.name + "_Fin", look.fin);
  const auto eyeMaterial = PropBuilder::Flat(look.name + "_Eye", Color::Black());

  engine::GameObject* bodyPart = PropBuilder::Part("Body", modelTransform, engine::ProceduralMesh::Sphere(1.0f, 16, 10), bodyMaterial, Vector3::Zero(),
                    Vector3::Zero(), h);
  // The tail's centre is at -1.1 and its length is 0.5 of h.z, so it runs from -0.85 to -1.35 and
  // overlaps the body's end. For Fish01, with h.z 0.45, that is about -0.38 to -0.61.
  PropBuilder::Part("Tail", modelTransform, engine::ProceduralMesh::Box(), finMaterial, {0.0f, 0.0f, -h.z * 1.1f},
                    Vector3::Zero(), {0.04f, h.y * 1.6f, h.z * 0.5f});
  PropBuilder::Part("DorsalFin", modelTransform, engine::ProceduralMesh::Box(), finMaterial, {0.0f, h.y, -h.z * 0.1f},
                    Vector3::Zero(), {0.03f, h.y * 0.6f, h.z * 0.5f});
  for (const float side : {-1.0f, 1.0f}) {
    // In units of the half extents the eye's centre is at 0.8, 0.25, 0.6, a distance of 1.03, so
    // each eye sits partly sunk in the body's surface. Its size of 0.05 does not grow with the
    // fish.
    PropBuilder::Part(side < 0.0f ? "EyeL" : "EyeR", modelTransform, engine::ProceduralMesh::Sphere(1.0f, 8, 6),
                      eyeMaterial, {side * h.x * 0.8f, h.y * 0.25f, h.z * 0.6f}, Vector3::Zero(),
                      Vector3::One() * 0.05f);
  }
  model->AddComponent<engine::Animator>()->SetController(controller);
  // In a decorative shoal the fish swims and draws only while its body is seen.
  bodyPart->AddComponent<optimizeShoal>();

  // The root never turns, and the fish swims side-on: the body's length lies along x.
  auto* collider = root->AddComponent<engine::BoxCollider>();
  // The model's z length becomes the box's x size: Fish01 gets 0.9 by 0.44. The depth is fixed at
  // 0.5 whatever the fish's width, and the end of the tail is left outside.
  collider->SetSize({h.z * 2.0f, h.y * 2.0f, 0.5f});
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);

  auto* fish = root->AddComponent<Fish>();
  fish->Special = look.special;
  fish->Direction = engine::Vector2::Right();
  // The same model swims in the decorative shoals, a little faster than a
  // player so that a shoal darts past rather than waits to be eaten.
  root->AddComponent<Entity>()->maxVelocity = kShoalSpeed;
  return root;
}

engine::GameObject* FishContent::BuildFlock() {
  engine::GameObject* root = engine::GameObject::CreateTemplate(kFlockName);
  auto* flock = root->AddComponent<FishFlock>();
  flock->Type = {1, 2};
  flock->Size = {6.0f, 4.0f};
  flock->TotalFishNum = 6;
  return root;
}

void FishContent::Fill(ResourceManager& registry) {
  const std::shared_ptr<engine::AnimatorController> controller = BuildController();
  // Cleared first, so filling the same registry again replaces the normal fish instead of doubling
  // them.
  registry.fishModelList.clear();
  for (const FishLook& look : kNormalFish) registry.fishModelList.push_back(BuildFish(look, controller));
  registry.specialFishModelList = {BuildFish(kSpecialFish, controller)};
  registry.fishFlockPrefab = BuildFlock();
}
