/*
 * Puts together the user's creature as a template: ActorTemplate supplies the tree,
 * BuildFeverBooster hangs the booster under its root, the sea dust follows, and the LocalPlayer
 * component goes on last. Fill stores the finished template in the registry, from which the match
 * setup hands it to the world. The trail object and the dust are left inactive, so neither shows
 * until other code switches it on.
 */
#include "app/content/LocalPlayerTemplate.h"

#include <memory>
#include <utility>

#include "app/content/ActorTemplate.h"
#include "data/ResourceManager.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/FeverBooster.h"
#include "game/actors/LocalPlayer.h"

namespace {

using engine::Color;
using engine::Vector3;

// The two colours are the ends of the range a particle's start colour comes from, not a fade over
// its life. The rate is in particles per second and the lifetime in seconds.
struct BoostParticleLook {
  Color from;
  Color to;
  float rate;
  float size;
  float speed;
  float lifetime;
  bool worldSpace;
};

// Sparks left along the way, bubbles that rise from it, a glow round the
// body, and streaks along the heading.
constexpr BoostParticleLook kBoostLooks[4] = {
    {{1.0f, 0.95f, 0.6f, 0.9f}, {0.6f, 0.9f, 1.0f, 0.8f}, 40.0f, 0.25f, 0.6f, 0.5f, true},
    {{0.8f, 0.95f, 1.0f, 0.7f}, {1.0f, 1.0f, 1.0f, 0.5f}, 20.0f, 0.2f, 1.0f, 1.0f, true},
    {{0.4f, 0.8f, 1.0f, 0.35f}, {0.7f, 0.95f, 1.0f, 0.25f}, 8.0f, 2.2f, 0.0f, 0.4f, false},
    {{1.0f, 1.0f, 1.0f, 0.8f}, {0.8f, 0.95f, 1.0f, 0.6f}, 15.0f, 1.2f, 0.0f, 0.3f, false},
};

void AddBoostParticles(engine::GameObject* object, const BoostParticleLook& look) {
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  // Activating the object is not enough to start the effect: it stays silent until it is told to
  // play.
  particles->SetPlayOnAwake(false);
  particles->SetLoop(true);
  particles->SetEmissionRate(look.rate);
  // Rate times lifetime is how many particles live at once in steady flow, and four more leave
  // headroom. The sparks get 40 * 0.5 + 4 = 24; the glow's 8 * 0.4 = 3.2 is cut to 3, which gives
  // 7.
  particles->SetMaxParticles(static_cast<int>(look.rate * look.lifetime) + 4);
  particles->SetStartColor(engine::ParticleColorRange(look.from, look.to));
  particles->SetStartSize(look.size);
  particles->SetStartSpeed(look.speed);
  particles->SetStartLifetime(look.lifetime);
  // In world space particles stay where they were emitted and fall behind the swimmer; in local
  // space they move along with it.
  particles->SetSimulationSpace(look.worldSpace ? engine::ParticleSystemSimulationSpace::World
                                                : engine::ParticleSystemSimulationSpace::Local);
  auto material = engine::Material::Create("Particles/Additive");
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

}  // namespace

engine::GameObject* LocalPlayerTemplate::BuildFeverBooster(engine::Transform* parent) {
  // Runs before any material here is made by shader name. Build depends on this too, as it makes
  // the dust's material after the booster.
  engine::EffectShaders::Register();
  engine::GameObject* booster = engine::GameObject::Create(kFeverBoosterName, parent);
  booster->AddComponent<FeverBooster>();

  engine::GameObject* trailObject = engine::GameObject::Create(kTrailName, booster->GetTransform());
  auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
  // With no time to live, the ribbon has no length until something raises this value.
  trail->SetTime(0.0f);
  trail->SetStartWidth(1.0f);
  trail->SetEndWidth(0.0f);
  trail->SetMinVertexDistance(0.2f);
  auto trailMaterial = engine::Material::Create("Particles/Additive");
  // Only the tint needs a material to work on, so a failed creation skips it.
  if (trailMaterial != nullptr) trailMaterial->SetColor("_TintColor", Color(0.35f, 0.6f, 0.75f, 0.5f));
  trail->SetSharedMaterial(std::move(trailMaterial));
  // The first look sits on the trail object itself, the other three on children made in the order
  // of kParticleNames, so that order must match the one of kBoostLooks.
  AddBoostParticles(trailObject, kBoostLooks[0]);
  for (int i = 1; i < 4; ++i) {
    AddBoostParticles(engine::GameObject::Create(kParticleNames[i], trailObject->GetTransform()), kBoostLooks[i]);
  }
  // The other effects hang below this object, so switching it off covers all four and the ribbon.
  trailObject->SetActive(false);
  return booster;
}

engine::GameObject* LocalPlayerTemplate::Build() {
  engine::GameObject* root = ActorTemplate::BuildTree(kTemplateName, true);
  // The scene's effects find the local player by this tag.
  root->SetTag("Player");
  engine::Transform* rootTransform = root->GetTransform();
  BuildFeverBooster(rootTransform);

  // Motes drifting round the creature in the battle arena; the world shows them.
  engine::GameObject* dust = engine::GameObject::Create(kSeaDustName, rootTransform);
  auto* motes = dust->AddComponent<engine::ParticleSystem>();
  motes->SetLoop(true);
  motes->SetPlayOnAwake(true);
  // Six a second living five seconds makes about 30 motes at a time, below the cap of 40.
  motes->SetEmissionRate(6.0f);
  motes->SetMaxParticles(40);
  motes->SetStartLifetime(5.0f);
  motes->SetStartSize(0.08f);
  motes->SetStartSpeed(0.3f);
  motes->SetStartColor(engine::ParticleColorRange(Color(0.85f, 0.9f, 0.8f, 0.5f), Color(1.0f, 1.0f, 0.95f, 0.3f)));
  // The motes hang in the water while the creature swims on, instead of being dragged along.
  motes->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  dust->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Particles/Alpha Blended"));
  dust->SetActive(false);

  // Added last: the actor finds the whole tree when a copy wakes.
  auto* player = root->AddComponent<LocalPlayer>();
  player->SeaDustEffect = motes;
  return root;
}

// Each call builds a new template and overwrites the registry's pointer to the one before.
void LocalPlayerTemplate::Fill(ResourceManager& registry) { registry.playerPrefab = Build(); }
