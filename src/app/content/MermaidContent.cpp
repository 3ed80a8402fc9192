/*
 * Builds the mermaid template in two halves that meet through object names. BuildMermaid makes a
 * root with a "Model" child holding the body parts, then gives the root an Animator whose graph
 * comes from BuildController. The clips of that graph address the parts by path from the root,
 * such as "Model/Tail/Fin", so a part renamed or moved under another parent needs the same change
 * in its curves. The bool "IsGround" alone picks between the two states.
 */
#include "app/content/MermaidContent.h"

#include "app/content/CreatureAnimation.h"

#include <string>

#include "app/content/PropBuilder.h"
#include "app/content/WalkableUnitContent.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/scene/Transform.h"
#include "game/creatures/Mermaid.h"

namespace {

using engine::AnimationCurve;
using engine::AnimationProperty;
using engine::Keyframe;
using engine::ProceduralMesh;

// State and clip share one name, so the name passed here has to be that of a clip given to the
// controller with AddClip.
void AddState(engine::AnimatorController& controller, int layer, const std::string& name) {
  engine::AnimatorState state;
  state.name = name;
  state.clipName = name;
  controller.AddState(layer, state);
}

// Entered from any state while the bool reads as wanted.
void AddBoolTransition(engine::AnimatorController& controller, int layer, const std::string& state, bool when) {
  engine::AnimatorStateTransition transition;
  transition.destinationState = state;
  transition.conditions = {
      {when ? engine::AnimatorConditionMode::If : engine::AnimatorConditionMode::IfNot, "IsGround", 0.0f}};
  // The bool keeps its value for many frames. Without this the transition would fire again from
  // its own target and keep restarting the clip.
  transition.canTransitionToSelf = false;
  controller.AddAnyStateTransition(layer, transition);
}

}  // namespace

std::shared_ptr<engine::AnimatorController> MermaidContent::BuildController() {
  auto controller = std::make_shared<engine::AnimatorController>(kControllerName);
  controller->AddParameter(engine::AnimatorControllerParameter::Float("MoveSpeed", 1.0f));
  controller->AddParameter(engine::AnimatorControllerParameter::Bool("IsGround"));

  constexpr float swimPeriod = 0.9f;
  auto swim = std::make_shared<engine::AnimationClip>("Swim", swimPeriod, true);
  // Index 2 is the z angle. The beat gets the clip's own period, so curve and loop have the same
  // length.
  swim->SetCurve("Model/Tail", AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(swimPeriod, 20.0f));
  // The fin is a child of the tail, so its swing comes on top of the tail's.
  swim->SetCurve("Model/Tail/Fin", AnimationProperty::LocalRotation, 2, CreatureAnimation::Beat(swimPeriod, 25.0f));
  controller->AddClip(swim);

  // Upright on a rock, the tail curled forward and one arm waving.
  constexpr float sitPeriod = 1.6f;
  auto sit = std::make_shared<engine::AnimationClip>("Sit", sitPeriod, true);
  // A quarter turn about z takes +x to +y, so the head, which lies along +x, points up. Only the
  // model turns; the root keeps its rotation.
  sit->SetCurve("Model", AnimationProperty::LocalRotation, 2, AnimationCurve::Constant(0.0f, sitPeriod, 90.0f));
  // The angle is relative to the model: seen from the root the tail stands at 90 - 60 = 30
  // degrees.
  sit->SetCurve("Model/Tail", AnimationProperty::LocalRotation, 2, AnimationCurve::Constant(0.0f, sitPeriod, -60.0f));
  sit->SetCurve("Model/ArmR", AnimationProperty::LocalRotation, 0, CreatureAnimation::Beat(sitPeriod, 35.0f));
  controller->AddClip(sit);

  const int base = controller->AddLayer("Base");
  AddState(*controller, base, "Swim");
  AddState(*controller, base, "Sit");
  // The two transitions cover both values of "IsGround", so the graph has a target from whichever
  // state it is in. The bool starts false, which leads to "Swim".
  AddBoolTransition(*controller, base, "Sit", true);
  AddBoolTransition(*controller, base, "Swim", false);
  return controller;
}

engine::GameObject* MermaidContent::BuildMermaid() {
  engine::GameObject* root = engine::GameObject::CreateTemplate(kTemplateName);
  // The shape hangs under its own child so that the sit clip can tip it upright without turning
  // the root, which carries the body and the Mermaid component.
  engine::GameObject* model = engine::GameObject::Create("Model", root->GetTransform());
  engine::Transform* modelTransform = model->GetTransform();
  const auto skin = PropBuilder::Flat("Mermaid_Skin", {0.98f, 0.84f, 0.72f, 1.0f});
  const auto hair = PropBuilder::Flat("Mermaid_Hair", {0.95f, 0.45f, 0.30f, 1.0f});
  const auto scales = PropBuilder::Flat("Mermaid_Scales", {0.20f, 0.70f, 0.65f, 1.0f});
  const auto top = PropBuilder::Flat("Mermaid_Top", {0.65f, 0.30f, 0.75f, 1.0f});

  PropBuilder::Part("Head", modelTransform, ProceduralMesh::Sphere(0.15f, 12, 8), skin, {0.42f, 0.0f, 0.0f});
  // A unit sphere, so the scale gives the three radii directly: 0.2 along the body, 0.12 up and
  // 0.15 across.
  PropBuilder::Part("Hair", modelTransform, ProceduralMesh::Sphere(1.0f, 12, 8), hair, {0.34f, 0.08f, 0.0f},
                    engine::Vector3::Zero(), {0.2f, 0.12f, 0.15f});
  // The capsule stands along y; 90 degrees about z lays it along the body's x axis, as with the
  // arms and the tail.
  PropBuilder::Part("Torso", modelTransform, ProceduralMesh::Capsule(0.11f, 0.4f, 10, 4), top, {0.15f, 0.0f, 0.0f},
                    {0.0f, 0.0f, 90.0f});
  const auto arm = ProceduralMesh::Capsule(0.04f, 0.32f, 8, 3);
  PropBuilder::Part("ArmL", modelTransform, arm, skin, {0.22f, 0.0f, -0.13f}, {0.0f, 0.0f, 90.0f});
  PropBuilder::Part("ArmR", modelTransform, arm, skin, {0.22f, 0.0f, 0.13f}, {0.0f, 0.0f, 90.0f});
  // The tail pivots at the hips, so its beat swings the whole of it.
  engine::GameObject* tail = engine::GameObject::Create("Tail", modelTransform);
  tail->GetTransform()->SetLocalPosition({-0.05f, 0.0f, 0.0f});
  // Shifted back from the pivot, so the tail reaches away from the hips instead of turning about
  // its own middle.
  PropBuilder::Part("Scales", tail->GetTransform(), ProceduralMesh::Capsule(0.1f, 0.5f, 10, 4), scales,
                    {-0.22f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
  PropBuilder::Part("Fin", tail->GetTransform(), ProceduralMesh::Box(), scales, {-0.5f, 0.0f, 0.0f},
                    engine::Vector3::Zero(), {0.08f, 0.3f, 0.04f});
  // The Animator sits on the root because the curve paths start with "Model", the root's child.
  root->AddComponent<engine::Animator>()->SetController(BuildController());

  WalkableUnitContent::AddUnitBody(root, 0.17f, 1.1f);
  auto* mermaid = root->AddComponent<Mermaid>();
  mermaid->baseMoveSpeed = kBaseMoveSpeed;
  // Matches the head along +x, so heading and figure agree before any turn.
  mermaid->direction = engine::Vector2::Right();
  return root;
}
