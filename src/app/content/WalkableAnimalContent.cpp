/*
 * Builds the crab and the turtle from simple meshes and gives them one looping leg animation.
 * BuildController makes the graph once, and BuildAnimal hangs it on a root whose "Model" child
 * holds the visible parts. The two are tied by names: the clip addresses the legs by path from the
 * root, so renaming "Model" or a leg in one method without the other stops the swing. Physics
 * comes from WalkableUnitContent::AddUnitBody.
 */
#include "app/content/WalkableAnimalContent.h"

#include "app/content/CreatureAnimation.h"

#include "app/content/PropBuilder.h"
#include "app/content/WalkableUnitContent.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/scene/Transform.h"
#include "game/creatures/WalkableAnimal.h"

namespace {

using engine::ProceduralMesh;
using engine::Vector3;

// Filled by position, so the values must follow the order of AnimalLook's fields. The half extents
// make the crab's body 0.60 long, 0.28 high and 0.48 wide.
const WalkableAnimalContent::AnimalLook kCrab = {
    "Crab", {0.90f, 0.30f, 0.18f, 1.0f}, {0.95f, 0.50f, 0.30f, 1.0f}, 1.2f, {0.30f, 0.14f, 0.24f}, true};
const WalkableAnimalContent::AnimalLook kTurtle = {
    "Turtle", {0.25f, 0.55f, 0.30f, 1.0f}, {0.65f, 0.78f, 0.45f, 1.0f}, 0.9f, {0.36f, 0.16f, 0.30f}, false};

}  // namespace

// The references stay valid for the whole run, but must not be read from another file's static
// initialiser, which may run before these constants are built.
const WalkableAnimalContent::AnimalLook& WalkableAnimalContent::Crab() { return kCrab; }
const WalkableAnimalContent::AnimalLook& WalkableAnimalContent::Turtle() { return kTurtle; }

std::shared_ptr<engine::AnimatorController> WalkableAnimalContent::BuildController() {
  auto controller = std::make_shared<engine::AnimatorController>(kControllerName);
  controller->AddParameter(engine::AnimatorControllerParameter::Float("MoveSpeed", 1.0f));

  // Diagonal pairs of legs swing together, as a walker's do.
  constexpr float period = 0.5f;
  auto paddle = std::make_shared<engine::AnimationClip>("Paddle", period, true);
  // Axis 2 is z, so a hanging leg swings fore and aft along x, the way the animal faces. The
  // opposite sign puts the other diagonal pair half a stride apart. Beat gets the clip's own
  // period so that it fits the loop.
  paddle->SetCurve("Model/LegFL", engine::AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(period, 30.0f));
  paddle->SetCurve("Model/LegBR", engine::AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(period, 30.0f));
  paddle->SetCurve("Model/LegFR", engine::AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(period, -30.0f));
  paddle->SetCurve("Model/LegBL", engine::AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(period, -30.0f));
  controller->AddClip(paddle);

  const int base = controller->AddLayer("Base");
  engine::AnimatorState state;
  state.name = "Paddle";
  // Refers to the clip by name, so it must match the one given to "Paddle" above.
  state.clipName = "Paddle";
  controller->AddState(base, state);
  return controller;
}

engine::GameObject* WalkableAnimalContent::BuildAnimal(const AnimalLook& look,
                                                       const std::shared_ptr<engine::AnimatorController>& controller) {
  engine::GameObject* root = engine::GameObject::CreateTemplate(look.name);
  engine::GameObject* model = engine::GameObject::Create("Model", root->GetTransform());
  engine::Transform* modelTransform = model->GetTransform();
  const Vector3& h = look.halfExtents;
  const auto bodyMaterial = PropBuilder::Flat(look.name + "_Body", look.body);
  const auto limbMaterial = PropBuilder::Flat(look.name + "_Limbs", look.limbs);
  const auto eyeMaterial = PropBuilder::Flat(look.name + "_Eye", engine::Color::Black());

  // A unit sphere scaled by the half extents becomes an ellipsoid of just that size.
  PropBuilder::Part("Body", modelTransform, ProceduralMesh::Sphere(1.0f, 16, 10), bodyMaterial, Vector3::Zero(),
                    Vector3::Zero(), h);
  // Legs hang from under the body, their length along their own y.
  const auto leg = ProceduralMesh::Capsule(0.045f, h.y * 2.0f, 8, 3);
  const float legX = h.x * 0.55f;
  const float legZ = h.z * 0.8f;
  // F legs lie towards +x and L legs towards -z. For the crab legX is 0.30 * 0.55 = 0.165 and legZ
  // is 0.24 * 0.8 = 0.192, inside the body's outline.
  PropBuilder::Part("LegFL", modelTransform, leg, limbMaterial, {legX, -h.y, -legZ});
  PropBuilder::Part("LegFR", modelTransform, leg, limbMaterial, {legX, -h.y, legZ});
  PropBuilder::Part("LegBL", modelTransform, leg, limbMaterial, {-legX, -h.y, -legZ});
  PropBuilder::Part("LegBR", modelTransform, leg, limbMaterial, {-legX, -h.y, legZ});

  if (look.claws) {
    const auto claw = ProceduralMesh::Sphere(1.0f, 10, 8);
    for (const float side : {-1.0f, 1.0f}) {
      PropBuilder::Part(side < 0.0f ? "ClawL" : "ClawR", modelTransform, claw, bodyMaterial,
                        {h.x * 1.15f, 0.0f, side * h.z * 0.7f}, Vector3::Zero(), {0.1f, 0.07f, 0.06f});
      PropBuilder::Part(side < 0.0f ? "EyeL" : "EyeR", modelTransform, ProceduralMesh::Sphere(0.035f, 8, 6),
                        eyeMaterial, {h.x * 0.6f, h.y * 1.2f, side * h.z * 0.3f});
    }
  } else {
    engine::GameObject* head = PropBuilder::Part("Head", modelTransform, ProceduralMesh::Sphere(1.0f, 12, 8),
                                                 limbMaterial, {h.x * 1.2f, h.y * 0.2f, 0.0f}, Vector3::Zero(),
                                                 {0.13f, 0.1f, 0.1f});
    for (const float side : {-1.0f, 1.0f}) {
      // Children of the scaled head, so these numbers are in head units: 0.55 along x becomes 0.55
      // * 0.13 = 0.0715, and the radius of 0.2 becomes 0.026 by 0.02.
      PropBuilder::Part(side < 0.0f ? "EyeL" : "EyeR", head->GetTransform(), ProceduralMesh::Sphere(0.2f, 8, 6),
                        eyeMaterial, {0.55f, 0.3f, side * 0.6f});
    }
  }
  root->AddComponent<engine::Animator>()->SetController(controller);

  // The capsule is sized from the body: radius 0.18 and length 0.72 for the crab, 0.20 and 0.864
  // for the turtle. The root has been given no collider before this, so the capsule is its first.
  WalkableUnitContent::AddUnitBody(root, h.y + 0.04f, h.x * 2.4f);
  auto* animal = root->AddComponent<WalkableAnimal>();
  animal->baseMoveSpeed = look.baseMoveSpeed;
  // Matches the model, whose head or claws point along +x.
  animal->direction = engine::Vector2::Right();
  return root;
}
