/*
 * Builds the template of a swimming stickman that carries diving gear. BuildEquipedStickman
 * assembles the figure from simple parts under a Model child, hangs the gear and the looping
 * bubble effect on it, then adds the unit body, the animator and the EquipedStickman component to
 * the root. That component receives pointers to the gear children, so the parts have to exist
 * before it is filled in. Snorkel, mask, tank and flippers are switched off at the end, and the
 * root is returned.
 */
#include "app/content/EquipedStickmanContent.h"

#include "app/content/PropBuilder.h"
#include "app/content/StickmanContent.h"
#include "app/content/WalkableUnitContent.h"
#include "engine/animation/Animator.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/math/Color.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleColorRange.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/actors/EquipedStickman.h"

namespace {

using engine::ProceduralMesh;
using engine::Vector3;

// A slow loop of small bubbles that rise from the diver's head and stay
// behind as it swims on.
engine::GameObject* BuildBubbles(engine::Transform* parent) {
  // The bubbles' shader is not among the built-in ones.
  engine::EffectShaders::Register();
  engine::GameObject* effect = engine::GameObject::Create(EquipedStickmanContent::kBubbleEffectName, parent);
  // The head is centred at x 0.42 with radius 0.16, so this point, about 0.17 from that centre,
  // lies just outside its upper front.
  effect->GetTransform()->SetLocalPosition({0.5f, 0.15f, 0.0f});
  auto* particles = effect->AddComponent<engine::ParticleSystem>();
  particles->SetLoop(true);
  particles->SetPlayOnAwake(true);
  particles->SetDuration(1.0f);
  // Four bubbles a second that live 1.5 seconds make about 6 alive at once, which stays under the
  // cap of 8; raising the rate or the lifetime means raising the cap as well.
  particles->SetEmissionRate(4.0f);
  particles->SetMaxParticles(8);
  particles->SetStartColor(engine::ParticleColorRange({0.85f, 0.95f, 1.0f, 0.8f}, {0.6f, 0.85f, 1.0f, 0.5f}));
  particles->SetStartSize(0.08f);
  particles->SetStartSpeed(0.6f);
  particles->SetStartLifetime(1.5f);
  // Lighter than water: the bubbles drift up.
  particles->SetGravityModifier(-0.05f);
  particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  auto material = engine::Material::Create("Particles/Alpha Blended");
  // Create can yield null, and then the renderer is given no material. The name is set first
  // because the move below empties this pointer.
  if (material != nullptr) material->SetName("EquipedStickman_Bubbles");
  effect->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return effect;
}

}  // namespace

engine::GameObject* EquipedStickmanContent::BuildEquipedStickman(
    const std::shared_ptr<engine::AnimatorController>& controller) {
  engine::GameObject* root = engine::GameObject::CreateTemplate(kTemplateName);
  engine::Transform* rootTransform = root->GetTransform();

  // The stickman's figure and part names, so its animations drive it; it
  // lies along +x, head first, and faces right at rotation 0.
  engine::GameObject* model = engine::GameObject::Create("Model", rootTransform);
  engine::Transform* modelTransform = model->GetTransform();
  const auto skin = PropBuilder::Flat("EquipedStickman_Skin", {0.98f, 0.85f, 0.70f, 1.0f});
  const auto suit = PropBuilder::Flat("EquipedStickman_Suit", {0.10f, 0.12f, 0.18f, 1.0f});
  const auto trim = PropBuilder::Flat("EquipedStickman_Trim", {0.95f, 0.55f, 0.10f, 1.0f});
  const auto glass = PropBuilder::Flat("EquipedStickman_Glass", {0.55f, 0.80f, 0.95f, 0.7f});
  const auto steel = PropBuilder::Flat("EquipedStickman_Steel", {0.80f, 0.82f, 0.86f, 1.0f});

  PropBuilder::Part("Head", modelTransform, ProceduralMesh::Sphere(0.16f, 12, 8), skin, {0.42f, 0.0f, 0.0f});
  // Capsules and cylinders are modelled along their own y, so a roll of 90 about z lays them along
  // the body's x axis.
  PropBuilder::Part("Torso", modelTransform, ProceduralMesh::Capsule(0.12f, 0.5f, 10, 4), suit, {0.1f, 0.0f, 0.0f},
                    {0.0f, 0.0f, 90.0f});
  const auto limb = ProceduralMesh::Capsule(0.05f, 0.36f, 8, 3);
  PropBuilder::Part("ArmL", modelTransform, limb, suit, {0.25f, 0.0f, -0.14f}, {0.0f, 0.0f, 90.0f});
  PropBuilder::Part("ArmR", modelTransform, limb, suit, {0.25f, 0.0f, 0.14f}, {0.0f, 0.0f, 90.0f});
  engine::GameObject* legL =
      PropBuilder::Part("LegL", modelTransform, limb, suit, {-0.3f, 0.0f, -0.07f}, {0.0f, 0.0f, 90.0f});
  engine::GameObject* legR =
      PropBuilder::Part("LegR", modelTransform, limb, suit, {-0.3f, 0.0f, 0.07f}, {0.0f, 0.0f, 90.0f});

  // The gear rides on the parts it is worn on, so it follows every stroke.
  engine::GameObject* snorkel = PropBuilder::Part(kSnorkelName, modelTransform,
                                                  ProceduralMesh::Cylinder(0.025f, 0.3f, 8), trim, {0.44f, 0.2f, 0.1f});
  engine::GameObject* tankGlass = PropBuilder::Part(kTankGlassName, modelTransform, ProceduralMesh::Box(), glass,
                                                    {0.55f, 0.04f, 0.0f}, Vector3::Zero(), {0.06f, 0.1f, 0.24f});
  // The torso has radius 0.12 and the tank 0.08, so a centre 0.18 above the axis sinks the tank
  // 0.02 into the back and leaves no gap.
  engine::GameObject* tank = PropBuilder::Part(kTankName, modelTransform, ProceduralMesh::Cylinder(0.08f, 0.42f, 12),
                                               steel, {0.08f, 0.18f, 0.0f}, {0.0f, 0.0f, 90.0f});
  // The leg's length runs along its own y; the foot is at its +y end.
  const auto fin = ProceduralMesh::Box();
  // The leg's roll turns its +y towards -x, so an offset of 0.26 from the leg's centre at x -0.3
  // puts the flipper at x -0.56, behind the foot. Being a child of the leg, it needs no curve of
  // its own to follow a kick.
  engine::GameObject* flipperL = PropBuilder::Part(kFlipperLName, legL->GetTransform(), fin, trim,
                                                   {0.0f, 0.26f, 0.0f}, Vector3::Zero(), {0.03f, 0.2f, 0.12f});
  engine::GameObject* flipperR = PropBuilder::Part(kFlipperRName, legR->GetTransform(), fin, trim,
                                                   {0.0f, 0.26f, 0.0f}, Vector3::Zero(), {0.03f, 0.2f, 0.12f});
  engine::GameObject* bubbles = BuildBubbles(modelTransform);

  WalkableUnitContent::AddUnitBody(root, 0.18f, 1.0f);
  // Without a controller each call builds a new graph; a caller that makes several templates can
  // pass one in to share it.
  root->AddComponent<engine::Animator>()->SetController(controller != nullptr ? controller
                                                                               : StickmanContent::BuildController());

  auto* stickman = root->AddComponent<EquipedStickman>();
  stickman->baseMoveSpeed = StickmanContent::kBaseMoveSpeed;
  // The figure is built head towards +x, so this start direction agrees with the unrotated model.
  stickman->direction = engine::Vector2::Right();
  stickman->snorkel = snorkel;
  stickman->tankGlass = tankGlass;
  stickman->flippers = {flipperL, flipperR};
  stickman->tank = tank;
  stickman->bubbleEffect = bubbles;
  // Bare until a pick dresses it.
  for (engine::GameObject* gear : {snorkel, tankGlass, tank, flipperL, flipperR}) gear->SetActive(false);
  return root;
}
