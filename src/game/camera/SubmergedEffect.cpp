/*
 * Compares the object's height with the water level every frame and runs one set of scene changes
 * on each crossing. Start gathers the audio sources, the player, the level and the scene's fog;
 * Update then calls EnterWater or LeaveWater, followed by the lens flare switch. The flag
 * checkedIfAboveWater holds the side last handled, so nothing repeats while the object stays on
 * one side. Fog goes through the global RenderSettings, which WaterFog reads as well.
 */
#include "game/camera/SubmergedEffect.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "services/SoundManager.h"

namespace {

// Returns null and adds one entry to the list whether the tagged object itself is absent or only
// lacks an audio source.
engine::AudioSource* SourceOfTagged(const char* tag, std::vector<std::string>& missing) {
  engine::GameObject* object = engine::GameObject::FindWithTag(tag);
  engine::AudioSource* source = object != nullptr ? object->GetComponent<engine::AudioSource>() : nullptr;
  if (source == nullptr) missing.push_back(std::string("an audio source tagged \"") + tag + "\"");
  return source;
}

}  // namespace

// Looked up afresh on each call, so a particle object that has gone or was never set gives null,
// which callers must check.
engine::ParticleSystem* SubmergedEffect::Particles() const {
  return WaterParticles != nullptr ? WaterParticles->GetComponent<engine::ParticleSystem>() : nullptr;
}

void SubmergedEffect::Start() {
  // The content is checked here once: what is missing is named in one line
  // and its steps are skipped on every crossing.
  std::vector<std::string> missing;
  // Emission is switched on but playback stopped and cleared, so no specks show until EnterWater
  // plays them.
  if (engine::ParticleSystem* particles = Particles()) {
    particles->SetEmissionEnabled(true);
    if (particles->IsPlaying()) {
      particles->Stop();
      particles->Clear();
    }
  } else {
    missing.emplace_back("the water particle system");
  }
  // Start overwrites this colour, and the under-water density below, whatever values the fields
  // held before.
  underWaterColor = engine::Color(0.0f, 0.2901961f, 0.74509805f, 1.0f);
  playerObject = engine::GameObject::FindWithTag("Player");
  if (playerObject == nullptr) missing.emplace_back("the object tagged \"Player\"");
  // The object is taken to start above water. If it starts below, the first Update sees the
  // mismatch and runs EnterWater.
  checkedIfAboveWater = true;
  underWaterVisiblity = 0.006f;
  underwaterAudio = waterBodyUnder != nullptr ? waterBodyUnder->GetComponent<engine::AudioSource>() : nullptr;
  if (underwaterAudio == nullptr) missing.emplace_back("the under-water body's audio source");
  jumpInAudio = SourceOfTagged("JumpInWater", missing);
  jumpOutAudio = SourceOfTagged("JumpOutOfWater", missing);
  if (engine::Camera* camera = engine::Camera::Main()) camera->SetNearClipPlane(0.1f);
  // Without a water body the level keeps its field value, 0 by default, and crossings are still
  // tested against it.
  if (waterBody != nullptr) {
    waterLevel = waterBody->GetTransform()->Position().y;
  } else {
    missing.emplace_back("the water body");
  }
  // Taken before any crossing has changed the fog, since LeaveWater puts these values back.
  aboveWaterFogMode = engine::RenderSettings::Fog();
  aboveWaterColor = engine::RenderSettings::FogColor();
  aboveWaterVisiblity = engine::RenderSettings::FogDensity();
  if (!missing.empty()) {
    std::string line = "SubmergedEffect on " + GetGameObject()->Name() + " is missing ";
    for (std::size_t i = 0; i < missing.size(); ++i) line += (i == 0 ? "" : ", ") + missing[i];
    engine::Log::Warning(line + "; those steps are skipped");
  }
}

void SubmergedEffect::Update() {
  const float y = GetTransform()->Position().y;
  // A height equal to the level counts as above. With the level at 5, moving from 4.9 to 5.0
  // leaves the water, and staying at 5.0 does nothing more.
  if (y >= waterLevel && !checkedIfAboveWater) {
    checkedIfAboveWater = true;
    LeaveWater();
    SetLensFlares(true);
  }
  if (y < waterLevel && checkedIfAboveWater) {
    checkedIfAboveWater = false;
    EnterWater();
    SetLensFlares(false);
  }
}

void SubmergedEffect::Tell(const char* message) const {
  if (playerObject) playerObject->SendMessage(message, false);
}

void SubmergedEffect::LeaveWater() {
  if (waterBody != nullptr) waterBody->SetActive(true);
  if (waterBodyUnder != nullptr) waterBodyUnder->SetActive(false);
  // Stopped whatever the sound switch says, so a sound begun before muting still ends here.
  if (underwaterAudio != nullptr) underwaterAudio->Stop();
  // The player's sound switch silences the sea as well as the effects.
  if (jumpOutAudio != nullptr && !SoundManager::Mute()) jumpOutAudio->Play();
  Tell("outOfWater");
  if (engine::ParticleSystem* particles = Particles(); particles != nullptr && particles->IsPlaying()) {
    particles->Stop();
    particles->Clear();
  }
  engine::RenderSettings::SetFog(aboveWaterFogMode);
  engine::RenderSettings::SetFogColor(aboveWaterColor);
  engine::RenderSettings::SetFogDensity(aboveWaterVisiblity);
}

void SubmergedEffect::EnterWater() {
  if (waterBody != nullptr) waterBody->SetActive(false);
  if (waterBodyUnder != nullptr) waterBodyUnder->SetActive(true);
  // The switch is read only at the moment of entry; unmuting while submerged doesn't start the
  // under-water sound until the next dive.
  if (!SoundManager::Mute()) {
    if (jumpInAudio != nullptr) jumpInAudio->Play();
    if (underwaterAudio != nullptr) underwaterAudio->Play();
  }
  engine::RenderSettings::SetFog(aboveWaterFogMode);
  engine::RenderSettings::SetFogColor(underWaterColor);
  engine::RenderSettings::SetFogDensity(underWaterVisiblity);
  Tell("inWater");
  // Testing IsPlaying first keeps specks that are already running from being started again.
  if (engine::ParticleSystem* particles = Particles(); particles != nullptr && !particles->IsPlaying()) {
    particles->Play();
  }
}

void SubmergedEffect::SetLensFlares(bool enabled) {
  // The camera crosses the water again and again in play: one list serves
  // every crossing, and is emptied after, so it never holds a flare that died.
  static std::vector<engine::LensFlare*> flares;
  engine::FindObjectsOfType(flares);
  for (engine::LensFlare* flare : flares) flare->SetEnabled(enabled);
  flares.clear();
}
