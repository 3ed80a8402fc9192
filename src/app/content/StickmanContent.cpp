/*
 * Assembles the stickman from code alone: one animator controller and one template that carries
 * it. Fill builds the controller first because BuildStickman hands it to the template's Animator.
 * Two sets of names tie the halves together. The clips address body parts by path from the
 * template's root, so "Model/ArmL" and its like must match the parts BuildStickman creates.
 * StickmanAnimTriggerName gives one string per animation type, used at once as state name, clip
 * name and trigger.
 */
#include "app/content/StickmanContent.h"

#include "app/content/CreatureAnimation.h"

#include <string>
#include <string_view>

#include "app/content/PropBuilder.h"
#include "app/content/WalkableUnitContent.h"
#include "data/ResourceManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/scene/Transform.h"
#include "game/actors/Stickman.h"
#include "game/actors/StickmanAnimType.h"

namespace {

using engine::AnimationCurve;
using engine::AnimationProperty;
using engine::Keyframe;
using engine::Vector3;

// Arms that stroke and legs that kick at the pace and reach of one style.
std::shared_ptr<engine::AnimationClip> SwimClip(std::string_view name, float period, float stroke, float kick) {
  // The 90 passed to each beat is the z angle at which BuildStickman lays the limbs along the
  // body, so change both together. Left and right get opposite signs to swing against each other.
  auto clip = std::make_shared<engine::AnimationClip>(std::string(name), period, true);
  clip->SetCurve("Model/ArmL", AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(period, stroke, 90.0f));
  clip->SetCurve("Model/ArmR", AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(period, -stroke, 90.0f));
  // Legs run on half the arm period, two kicks to a stroke: with Swim2's 0.8 the arms take 0.8 and
  // the legs 0.4.
  clip->SetCurve("Model/LegL", AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(period * 0.5f, kick, 90.0f));
  clip->SetCurve("Model/LegR", AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(period * 0.5f, -kick, 90.0f));
  return clip;
}

// Stood upright, hammering.
std::shared_ptr<engine::AnimationClip> WorkClip() {
  constexpr float period = 0.8f;
  // The literal must equal the trigger name of StickmanAnimType::Work, since the state finds its
  // clip through that name.
  auto clip = std::make_shared<engine::AnimationClip>("Work", period, true);
  // Turning the whole model 90 degrees about z brings the head from +x to straight up; the limbs
  // follow as children.
  clip->SetCurve("Model", AnimationProperty::LocalRotation, 2, AnimationCurve::Constant(0.0f, period, 90.0f));
  clip->SetCurve("Model/ArmR", AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(period, 60.0f, 90.0f));
  return clip;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> StickmanContent::BuildController() {
  auto controller = std::make_shared<engine::AnimatorController>(kControllerName);
  controller->AddParameter(engine::AnimatorControllerParameter::Float("MoveSpeed", 1.0f));

  struct Style {
    StickmanAnimType type;
    float period;
    float stroke;
    float kick;
  };
  // The last loop makes a trigger and a transition for each type below Count, aimed at a state of
  // the same name. A new type therefore needs a row here, or a state of its own as Work has, or
  // its transition has no destination.
  const Style styles[] = {
      {StickmanAnimType::Swim1, 1.0f, 70.0f, 20.0f}, {StickmanAnimType::Swim2, 0.8f, 40.0f, 35.0f},
      {StickmanAnimType::Swim3, 1.2f, 90.0f, 10.0f}, {StickmanAnimType::Swim4, 0.6f, 30.0f, 30.0f},
      {StickmanAnimType::Swim5, 1.4f, 60.0f, 40.0f}, {StickmanAnimType::Dive, 1.0f, 20.0f, 45.0f},
  };
  const int base = controller->AddLayer("Base");
  for (const Style& style : styles) {
    const std::string name(StickmanAnimTriggerName(style.type));
    controller->AddClip(SwimClip(name, style.period, style.stroke, style.kick));
    engine::AnimatorState state;
    state.name = name;
    state.clipName = name;
    controller->AddState(base, state);
  }
  controller->AddClip(WorkClip());
  engine::AnimatorState work;
  work.name = work.clipName = std::string(StickmanAnimTriggerName(StickmanAnimType::Work));
  controller->AddState(base, work);

  // Counting from 0 relies on the enum's values having no gaps.
  for (int type = 0; type < static_cast<int>(StickmanAnimType::Count); ++type) {
    const std::string name(StickmanAnimTriggerName(static_cast<StickmanAnimType>(type)));
    controller->AddParameter(engine::AnimatorControllerParameter::Trigger(name));
    engine::AnimatorStateTransition transition;
    transition.destinationState = name;
    transition.conditions = {{engine::AnimatorConditionMode::If, name, 0.0f}};
    // A transition from any state also starts from the state it leads to; with this off, repeating
    // the current style's trigger does not restart its clip.
    transition.canTransitionToSelf = false;
    controller->AddAnyStateTransition(base, transition);
  }
  return controller;
}

engine::GameObject* StickmanContent::BuildStickman(const std::shared_ptr<engine::AnimatorController>& controller) {
  engine::GameObject* root = engine::GameObject::CreateTemplate(kTemplateName);
  engine::Transform* rootTransform = root->GetTransform();

  // The figure lies along +x, head first, so that facing (0, 0, 0) swims right.
  engine::GameObject* model = engine::GameObject::Create("Model", rootTransform);
  engine::Transform* modelTransform = model->GetTransform();
  const auto skin = PropBuilder::Flat("Stickman_Skin", {0.98f, 0.85f, 0.70f, 1.0f});
  const auto shirt = PropBuilder::Flat("Stickman_Shirt", {0.85f, 0.20f, 0.20f, 1.0f});
  const auto trousers = PropBuilder::Flat("Stickman_Trousers", {0.15f, 0.25f, 0.55f, 1.0f});
  PropBuilder::Part("Head", modelTransform, engine::ProceduralMesh::Sphere(0.16f, 12, 8), skin, {0.42f, 0.0f, 0.0f});
  PropBuilder::Part("Torso", modelTransform, engine::ProceduralMesh::Capsule(0.12f, 0.5f, 10, 4), shirt,
                    {0.1f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
  // Arms and legs share this one mesh, so a change of size affects all four.
  const auto limb = engine::ProceduralMesh::Capsule(0.05f, 0.36f, 8, 3);
  PropBuilder::Part("ArmL", modelTransform, limb, skin, {0.25f, 0.0f, -0.14f}, {0.0f, 0.0f, 90.0f});
  PropBuilder::Part("ArmR", modelTransform, limb, skin, {0.25f, 0.0f, 0.14f}, {0.0f, 0.0f, 90.0f});
  PropBuilder::Part("LegL", modelTransform, limb, trousers, {-0.3f, 0.0f, -0.07f}, {0.0f, 0.0f, 90.0f});
  PropBuilder::Part("LegR", modelTransform, limb, trousers, {-0.3f, 0.0f, 0.07f}, {0.0f, 0.0f, 90.0f});

  // The first collider of the unit is the one the players eat it through.
  WalkableUnitContent::AddUnitBody(root, 0.18f, 1.0f);
  // The Animator sits on the root, not on the model, because the clip paths begin with "Model".
  root->AddComponent<engine::Animator>()->SetController(controller);

  auto* stickman = root->AddComponent<Stickman>();
  stickman->baseMoveSpeed = kBaseMoveSpeed;
  // Right agrees with the head lying towards +x at rotation 0.
  stickman->direction = engine::Vector2::Right();
  return root;
}

void StickmanContent::Fill(ResourceManager& registry) { registry.stickmanPrefab = BuildStickman(BuildController()); }
