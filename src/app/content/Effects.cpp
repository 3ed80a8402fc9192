/*
 * Builds the templates for short particle bursts and for a floating level-up button, and stores
 * them in the resource registry. Each burst starts as a plain description of its look, which
 * BuildBurst turns into a particle system with a material; the button is put together by hand as a
 * small world-space canvas. Fill is the entry point: it registers the effect shaders first and
 * then sets the registry's fields one by one.
 */
#include "app/content/Effects.h"

#include <utility>

#include "data/ResourceManager.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The canvas is laid out in pixels of a 220 x 90 button; this many world
// units a pixel, times the scale of a level-1 creature it sits on, make it
// about two units wide.
constexpr float kCanvasUnitScale = 0.007f;

// Emits 24 particles over 0.3, a rate of 80. The negative gravity makes the sparks drift upwards,
// and they are added as light instead of covering the creature.
Effects::BurstLook LevelUpLook() {
  Effects::BurstLook look;
  look.name = Effects::kLevelUpName;
  look.from = Color(1.0f, 0.95f, 0.45f, 1.0f);
  look.to = Color(0.55f, 1.0f, 0.75f, 1.0f);
  look.startSize = 0.35f;
  look.startSpeed = 1.6f;
  look.startLifetime = 0.9f;
  look.count = 24;
  look.duration = 0.3f;
  look.gravityModifier = -0.15f;
  // It follows the growing body, and its sparks go with it.
  look.worldSpace = false;
  look.additive = true;
  return look;
}

// Shared by the water and the ground foam, which differ in name, speed and gravity. The look keeps
// the default world space, so the foam stays where it burst while the creature moves on.
Effects::BurstLook FoamLook(const char* name, float speed, float gravity) {
  Effects::BurstLook look;
  look.name = name;
  look.from = Color(0.92f, 0.97f, 1.0f, 0.95f);
  look.to = Color(0.75f, 0.88f, 0.98f, 0.8f);
  look.startSize = 0.45f;
  look.startSpeed = speed;
  look.startLifetime = 0.8f;
  look.count = 18;
  look.duration = 0.15f;
  look.gravityModifier = gravity;
  return look;
}

Effects::BurstLook BubbleLook(const char* name) {
  Effects::BurstLook look;
  look.name = name;
  look.from = Color(0.70f, 0.90f, 1.0f, 0.7f);
  look.to = Color(0.90f, 1.0f, 1.0f, 0.5f);
  look.startSize = 0.2f;
  look.startSpeed = 1.2f;
  look.startLifetime = 1.4f;
  look.count = 14;
  look.duration = 0.25f;
  // Bubbles rise.
  look.gravityModifier = -0.08f;
  return look;
}

// The shortest burst, 10 particles within 0.1. World space is kept here too, so the blood stays at
// the place of the bite.
Effects::BurstLook BloodLook() {
  Effects::BurstLook look;
  look.name = Effects::kEatBloodName;
  look.from = Color(0.75f, 0.02f, 0.04f, 1.0f);
  look.to = Color(0.45f, 0.0f, 0.02f, 0.85f);
  look.startSize = 0.5f;
  look.startSpeed = 1.5f;
  look.startLifetime = 0.6f;
  look.count = 10;
  look.duration = 0.1f;
  look.gravityModifier = 0.05f;
  return look;
}

// Created with a RectTransform from the start; size and anchors are left to the caller.
engine::RectTransform* UiChild(const char* name, engine::Transform* parent) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent)->GetComponent<engine::RectTransform>();
}

// Fills the parent with no margin. A caller that wants an inset sets the offsets again afterwards,
// as the warp does.
void Stretch(engine::RectTransform* rect) {
  rect->SetAnchorMin(Vector2(0.0f, 0.0f));
  rect->SetAnchorMax(Vector2(1.0f, 1.0f));
  rect->SetOffsetMin(Vector2(0.0f, 0.0f));
  rect->SetOffsetMax(Vector2(0.0f, 0.0f));
}

}  // namespace

engine::GameObject* Effects::BuildBurst(const BurstLook& look) {
  engine::GameObject* root = engine::GameObject::CreateTemplate(look.name);
  auto* particles = root->AddComponent<engine::ParticleSystem>();
  // Neither starts by itself nor repeats: whoever spawns a copy has to play it, and it emits for
  // one duration.
  particles->SetPlayOnAwake(false);
  particles->SetLoop(false);
  particles->SetDuration(look.duration);
  // The count is spread over the duration, so the duration must be above zero. Foam with 18
  // particles in 0.15 gives a rate of 120.
  particles->SetEmissionRate(static_cast<float>(look.count) / look.duration);
  // Two spare places above the count, so that rounding in the emission doesn't run into the limit;
  // foam gets 20.
  particles->SetMaxParticles(look.count + 2);
  particles->SetStartColor(engine::ParticleColorRange(look.from, look.to));
  particles->SetStartSize(look.startSize);
  particles->SetStartSpeed(look.startSpeed);
  particles->SetStartLifetime(look.startLifetime);
  particles->SetGravityModifier(look.gravityModifier);
  particles->SetSimulationSpace(look.worldSpace ? engine::ParticleSystemSimulationSpace::World
                                                : engine::ParticleSystemSimulationSpace::Local);
  auto material = engine::Material::Create(look.additive ? "Particles/Additive" : "Particles/Alpha Blended");
  // Creating the material may yield null. The name is then skipped and the renderer is given the
  // null. Naming has to come before the move below, which empties the pointer.
  if (material != nullptr) material->SetName(look.name);
  root->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return root;
}

engine::GameObject* Effects::BuildAdLevelUp() {
  engine::GameObject* root = engine::GameObject::CreateTemplate<engine::RectTransform>(kAdLevelUpName);
  auto* rootRect = root->GetComponent<engine::RectTransform>();
  // Compact, as it floats between the title's texts over the creature.
  rootRect->SetSizeDelta(Vector2(190.0f, 76.0f));
  // At 0.007 the 190 x 76 canvas measures 1.33 x 0.53 units before any scale of the creature it
  // sits on.
  rootRect->SetLocalScale(Vector3(kCanvasUnitScale, kCanvasUnitScale, kCanvasUnitScale));
  root->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);

  // The speech bubble behind the button; the follow step flips it towards
  // the side the creature swims to.
  engine::RectTransform* back = UiChild(kAdLevelUpBackName, rootRect);
  back->SetSizeDelta(Vector2(190.0f, 76.0f));
  // The pivot is at the middle of the bottom edge, and moving it down by 38, half the height of
  // 76, lets the back cover the root exactly. As the pivot is centred in x, a mirrored back stays
  // in the same place.
  back->SetPivot(Vector2(0.5f, 0.0f));
  back->SetAnchoredPosition(Vector2(0.0f, -38.0f));
  back->GetGameObject()->AddComponent<engine::Image>()->SetColor(Color(0.10f, 0.22f, 0.42f, 0.9f));

  engine::RectTransform* warp = UiChild(kAdLevelUpWarpName, back);
  // Fills the back and is then pulled in by 8 on every side, to 174 x 60. As a child of the back
  // it flips along with it.
  Stretch(warp);
  warp->SetOffsetMin(Vector2(8.0f, 8.0f));
  warp->SetOffsetMax(Vector2(-8.0f, -8.0f));
  auto* shine = warp->GetGameObject()->AddComponent<engine::MeshGraphic>();
  shine->SetColor(Color(0.35f, 0.65f, 1.0f, 0.35f));
  // The shine is decoration and must not catch taps.
  shine->SetRaycastTarget(false);

  // Created after the back, so it draws on top of it. Its 170 x 60 leave a rim of 10 at the sides
  // and 8 above and below.
  engine::RectTransform* buttonRect = UiChild(kAdLevelUpButtonName, rootRect);
  buttonRect->SetSizeDelta(Vector2(170.0f, 60.0f));
  auto* buttonImage = buttonRect->GetGameObject()->AddComponent<engine::Image>();
  buttonImage->SetColor(Color(1.0f, 0.78f, 0.15f, 1.0f));
  buttonRect->GetGameObject()->AddComponent<engine::Button>();

  engine::RectTransform* labelRect = UiChild(kAdLevelUpLabelName, buttonRect);
  Stretch(labelRect);
  auto* label = labelRect->GetGameObject()->AddComponent<engine::Text>();
  label->SetText(kAdLevelUpText);
  label->SetFontSize(34);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(Color(0.15f, 0.10f, 0.05f, 1.0f));
  // The label covers the whole button, so it must let taps through to the image and button under
  // it.
  label->SetRaycastTarget(false);
  return root;
}

void Effects::Fill(ResourceManager& registry) {
  // Must come first, because BuildBurst asks for its particle shaders by name when it creates each
  // material.
  engine::EffectShaders::Register();
  registry.levelUpEffectPrefab = BuildBurst(LevelUpLook());
  registry.foamUpEffect = BuildBurst(FoamLook(kFoamUpName, 4.0f, 0.6f));
  registry.downBubbleEffect = BuildBurst(BubbleLook(kDownBubbleName));
  registry.eatBloodEffect = BuildBurst(BloodLook());
  // The ground foam is weaker than the water foam, with speed 3 against 4 and gravity 0.4 against
  // 0.6. The two bubble templates differ in name only.
  registry.groundFoamUpEffect = BuildBurst(FoamLook(kGroundFoamUpName, 3.0f, 0.4f));
  registry.groundDownBubbleEffect = BuildBurst(BubbleLook(kGroundDownBubbleName));
  registry.adLevelUpPrefab = BuildAdLevelUp();
}
