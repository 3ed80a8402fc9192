/*
 * Builds the stage that reveals a drawn creature: a camera and light of its own, a burst of rays,
 * sparkles, a title and an empty ModelParent where the model is to hang. Build creates the root
 * inactive, assembles the children, puts them on the Ortho layer and then adds the animation and
 * the Gacha component. The clip from RevealClip finds ModelParent and Burst by name, so the names
 * must agree. Its event near the end is addressed to Gacha by kEndAnimEvent.
 */
#include "app/content/GachaContent.h"

#include <memory>

#include "app/content/GameLayers.h"
#include "app/content/PropBuilder.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Keyframe.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/creatures/Gacha.h"
#include "ui/toolkit/UIScaleAnimation.h"

namespace {

using engine::AnimationCurve;
using engine::AnimationProperty;
using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Transform;
using engine::Vector3;

constexpr float kCameraDistance = 10.0f;
// The drawn creature turns to its side: yaw 90 under a model turned 180.
constexpr float kRestYaw = 90.0f;

// Reaches only the children present at the time of the call; an object attached later keeps its
// own layer and has to be moved to Ortho to be drawn by the stage's camera.
void SetLayerRecursively(GameObject& object, int layer) {
  object.SetLayer(layer);
  Transform* t = object.GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(*t->GetChild(i)->GetGameObject(), layer);
}

// The additive shader adds twice its tint: tints here are kept dark.
std::shared_ptr<engine::Material> Glow(const char* name, const Color& color) {
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("Particles/Additive"));
  material->SetName(name);
  // Additive shaders read their tint, not the main colour.
  material->SetColor("_TintColor", color);
  return material;
}

AnimationCurve Keys(std::initializer_list<Keyframe> keys) { return AnimationCurve(std::vector<Keyframe>(keys)); }

// Rays turning slowly around the spot where the creature appears.
void BuildBurst(Transform* parent) {
  GameObject* burst = GameObject::Create("Burst", parent);
  // The camera looks along +z from -10, so the burst stands 4 behind the creature's spot and
  // serves as its backdrop.
  burst->GetTransform()->SetLocalPosition({0.0f, 0.0f, 4.0f});
  const auto quad = engine::ProceduralMesh::Plane(1.0f, 1.0f);
  const auto ray = Glow("GachaRay", Color(0.2f, 0.15f, 0.03f, 1.0f));
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    GameObject* pivot = GameObject::Create("Ray", burst->GetTransform());
    pivot->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 360.0f * static_cast<float>(i) / kRays});
    // The plane lies in x and z; the turn of -90 stands it up with its length along the pivot's y.
    // A length of 8 centred at 4 starts the beam at the burst's centre, and the pivots fan the
    // beams out 30 degrees apart.
    PropBuilder::Part("Beam", pivot->GetTransform(), quad, ray, {0.0f, 4.0f, 0.0f}, {-90.0f, 0.0f, 0.0f},
                      {i % 2 == 0 ? 1.3f : 0.8f, 1.0f, 8.0f});
  }
  const auto disc = engine::ProceduralMesh::Cylinder(1.0f, 0.01f, 48);
  PropBuilder::Part("Halo", burst->GetTransform(), disc, Glow("GachaHalo", Color(0.03f, 0.09f, 0.15f, 1.0f)),
                    {0.0f, 0.0f, 0.5f}, {90.0f, 0.0f, 0.0f}, {2.6f, 1.0f, 2.6f});
  PropBuilder::Part("Core", burst->GetTransform(), disc, Glow("GachaCore", Color(0.09f, 0.08f, 0.04f, 1.0f)),
                    {0.0f, 0.0f, 0.2f}, {90.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 1.5f});
}

void BuildSparkles(Transform* parent) {
  GameObject* sparkles = GameObject::Create("Sparkles", parent);
  sparkles->GetTransform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
  auto* particles = sparkles->AddComponent<engine::ParticleSystem>();
  particles->SetEmissionRate(24.0f);
  particles->SetStartColor(engine::ParticleColorRange(Color(1.0f, 0.9f, 0.45f, 0.9f), Color(0.7f, 0.95f, 1.0f, 0.9f)));
  particles->SetStartSize(0.14f);
  particles->SetStartLifetime(1.4f);
  particles->SetStartSpeed(1.6f);
  // 24 sparkles a second living 1.4 seconds make about 34 at once, below this cap.
  particles->SetMaxParticles(48);
  particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::Local);
}

// "NEW FRIEND!" over the creature, popping in with the reveal.
void BuildTitle(GameObject& root, engine::Camera& camera) {
  GameObject* ui = GameObject::Create<engine::RectTransform>("UI", root.GetTransform());
  auto* canvas = ui->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(&camera);
  canvas->SetPlaneDistance(kCameraDistance - 1.0f);
  auto* scaler = ui->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720.0f, 1280.0f});
  GameObject* title = GameObject::Create<engine::RectTransform>("Title", ui->GetTransform());
  auto* rect = title->GetComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  // Both anchors are at the centre, so this is an offset from the middle of the screen. At the
  // reference size 1280 units span the camera's 8.8, which puts the title about 2.3 world units
  // above the centre.
  rect->SetAnchoredPosition({0.0f, 330.0f});
  rect->SetSizeDelta({660.0f, 120.0f});
  auto* text = title->AddComponent<engine::Text>();
  text->SetText("NEW FRIEND!");
  text->SetFontSize(84);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetColor(Color(1.0f, 0.84f, 0.29f, 1.0f));
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  auto* shadow = title->AddComponent<engine::Shadow>();
  shadow->SetEffectColor(Color(0.02f, 0.08f, 0.2f, 0.8f));
  shadow->SetEffectDistance({0.0f, -6.0f});
  auto* pop = title->AddComponent<UIScaleAnimation>();
  pop->deltaScale = {1.0f, 1.0f, 0.0f};
  pop->scaleToInitScale = true;
  pop->animCurve = std::make_shared<AnimationCurve>(Keys({{0.0f, 0.0f}, {0.7f, 1.1f}, {1.0f, 1.0f}}));
  // The delay of 0.55 and this length end the pop at 1.0, shortly after the model settles to full
  // size at 0.9 in RevealClip.
  pop->animTime = 0.45f;
  pop->delayTime = 0.55f;
  pop->hideUntilDelay = true;
  pop->useRealTime = false;
  pop->animateOnEnable = true;
}

std::shared_ptr<engine::AnimationClip> RevealClip() {
  auto clip = std::make_shared<engine::AnimationClip>("GachaReveal", GachaContent::kRevealLength, false);
  // The creature pops up out of the light and spins into its side view.
  for (int axis = 0; axis < 3; ++axis) {
    clip->SetCurve("ModelParent", AnimationProperty::LocalScale, axis,
                   Keys({{0.0f, 0.0f}, {0.3f, 0.0f}, {0.7f, 1.2f}, {0.9f, 1.0f}, {GachaContent::kRevealLength, 1.0f}}));
  }
  // Starts two whole turns before the rest yaw, at -630, and holds there while the scale is still
  // zero. The 720 degrees then pass between 0.3 and 1.5, and the creature ends at 90.
  clip->SetCurve("ModelParent", AnimationProperty::LocalRotation, 1,
                 Keys({{0.0f, kRestYaw - 720.0f}, {0.3f, kRestYaw - 720.0f}, {1.5f, kRestYaw},
                       {GachaContent::kRevealLength, kRestYaw}}));
  // Only x and y grow; z keeps its scale, so the rays, core and halo stay at their own depths.
  for (int axis = 0; axis < 2; ++axis) {
    clip->SetCurve("Burst", AnimationProperty::LocalScale, axis,
                   Keys({{0.0f, 0.0f}, {0.45f, 1.15f}, {0.7f, 1.0f}, {GachaContent::kRevealLength, 1.0f}}));
  }
  clip->SetCurve("Burst", AnimationProperty::LocalRotation, 2,
                 AnimationCurve::Linear(0.0f, 0.0f, GachaContent::kRevealLength, 60.0f));
  // Sent 0.3 before the clip ends, when the creature has been at rest since 1.5 and only the burst
  // still turns.
  clip->AddEvent(GachaContent::kEndEventTime, Gacha::kEndAnimEvent);
  return clip;
}

}  // namespace

Gacha* GachaContent::Build() {
  GameObject* root = GameObject::Create("Gacha");
  // Inactive before any component is added, so that the animation, set to play automatically, and
  // the title's pop start when the reveal is switched on and not while it is being built.
  root->SetActive(false);
  root->GetTransform()->SetPosition({0.0f, kStageY, 0.0f});

  GameObject* lens = GameObject::Create("GachaCamera", root->GetTransform());
  lens->GetTransform()->SetLocalPosition({0.0f, 0.0f, -kCameraDistance});
  auto* camera = lens->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(4.4f);
  camera->SetNearClipPlane(0.1f);
  camera->SetFarClipPlane(30.0f);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color(0.02f, 0.12f, 0.3f, 1.0f));
  camera->SetCullingMask(1 << GameLayers::Ortho);
  camera->SetDepth(kCameraDepth);

  GameObject* light = GameObject::Create("GachaLight", root->GetTransform());
  light->GetTransform()->SetLocalEulerAngles({30.0f, -20.0f, 0.0f});
  auto* sun = light->AddComponent<engine::Light>();
  sun->SetType(engine::LightType::Directional);
  // A directional light has no position, so the stage's distance would not keep it off the other
  // views; the mask limits it to the Ortho layer.
  sun->SetCullingMask(1 << GameLayers::Ortho);

  BuildBurst(root->GetTransform());
  BuildSparkles(root->GetTransform());
  GameObject* spot = GameObject::Create("ModelParent", root->GetTransform());
  // Matches the clip's first key, so no model shows at full size before the animation's first
  // frame.
  spot->GetTransform()->SetLocalScale(Vector3::Zero());
  BuildTitle(*root, *camera);
  SetLayerRecursively(*root, GameLayers::Ortho);

  auto* animation = root->AddComponent<engine::Animation>();
  animation->SetClip(RevealClip());
  animation->SetPlayAutomatically(true);
  auto* gacha = root->AddComponent<Gacha>();
  gacha->modelParent = spot->GetTransform();
  gacha->cam = lens;
  // Switched off by itself, so activating the root alone does not bring up the camera; Gacha holds
  // it in cam.
  lens->SetActive(false);
  return gacha;
}
