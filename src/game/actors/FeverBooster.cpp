/*
 * Shows and applies the fever speed-up. FindParts caches the trail and particles of the first
 * child, Init silences and hides them, and Play starts the player's speed-up together with a
 * sequence that shows the effects and then fades the trail. Parts that were not found stay null or
 * empty, and the methods that use them skip them.
 */
#include "game/actors/FeverBooster.h"

#include <cmath>
#include <string>

#include "common/SequenceUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "game/actors/LocalPlayer.h"

// The part pointers and partsFound keep their initial values, so FindParts searches again for the
// copy.
FeverBooster::FeverBooster(const FeverBooster& other) : ComponentClone(other) {}

void FeverBooster::Awake() { FindParts(); }

void FeverBooster::FindParts() {
  if (partsFound) return;
  // Set before the checks, so a tree with missing parts is searched and logged only once.
  partsFound = true;
  engine::Transform* own = GetTransform();
  if (own->ChildCount() == 0) {
    engine::Log::Error("FeverBooster: " + GetGameObject()->Name() + " has no trail object child");
    return;
  }
  trailObject = own->GetChild(0)->GetGameObject();
  trail = trailObject->GetComponent<engine::TrailRenderer>();
  trailObject->GetComponentsInChildren(particles, true);
  if (trail == nullptr) {
    engine::Log::Error("FeverBooster: " + trailObject->Name() + " has no trail");
  }
  if (static_cast<int>(particles.size()) > HeadingParticleIndex) {
    headingParticleMain = particles[HeadingParticleIndex];
  } else {
    engine::Log::Error("FeverBooster: " + trailObject->Name() + " has " + std::to_string(particles.size()) +
                       " particle effects; the heading one is the fourth");
  }
}

float FeverBooster::GetTrailWidth(int level) {
  // The bands share t but not the end width: level 10 gives 1.1, level 11 gives 1.74, level 15
  // gives 2.3 and level 16 gives 4.04.
  const float t = static_cast<float>(level) / 20.0f;
  if (level <= 10) return engine::Mathf::Lerp(0.2f, 2.0f, t);
  if (level <= 15) return engine::Mathf::Lerp(0.2f, 3.0f, t);
  if (level <= 19) return engine::Mathf::Lerp(0.2f, 5.0f, t);
  return 7.0f;
}

void FeverBooster::StopParticles() {
  for (engine::ParticleSystem* system : particles) system->Stop();
}

void FeverBooster::PlayParticles() {
  for (engine::ParticleSystem* system : particles) system->Play();
}

void FeverBooster::Init(LocalPlayer* owner) {
  FeverSkill::Init(owner);
  FindParts();
  if (trail != nullptr) trail->SetTime(0.0f);
  StopParticles();
  if (trail != nullptr) trail->Clear();
  for (engine::ParticleSystem* system : particles) system->Clear();
  // Hidden last, once the effects are stopped and cleared; BoostSequence shows the object again.
  if (trailObject != nullptr) trailObject->SetActive(false);
}

void FeverBooster::Play(float duration) {
  if (player == nullptr) {
    engine::Log::Error("FeverBooster.Play: " + GetGameObject()->Name() + " has no player; Init first");
    return;
  }
  // The width is read once, so a level gained during the boost does not widen the trail until the
  // next Play.
  const float width = GetTrailWidth(player->Level);
  player->StartSpeedUp(time, speedRatio);
  SequenceUtil::RunInSlot(this, boostSequence, BoostSequence(duration, player, width));
}

void FeverBooster::Stop() {
  StopParticles();
  if (trail != nullptr) trail->SetTime(0.0f);
  if (player != nullptr) player->StopSpeedUp();
}

engine::Sequence FeverBooster::BoostSequence(float duration, LocalPlayer* owner, float width) {
  if (trailObject != nullptr) trailObject->SetActive(true);
  if (trail != nullptr) {
    trail->SetTime(1.0f);
    trail->SetStartWidth(width);
  }
  PlayParticles();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (headingParticleMain != nullptr) {
      const engine::Vector3 direction = owner->MoveDirection;
      // Radians, with the sign flipped: swimming straight up, (0, 1), gives about -1.57. A zero
      // direction gives 0.
      headingParticleMain->SetStartRotation(-std::atan2(direction.y, direction.x));
    }
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }

  StopParticles();
  elapsed = 0.0f;
  while (elapsed < TrailFadeTime) {
    // The trail's time shrinks from 1 to 0: 0.25 seconds into the fade it is 0.5.
    if (trail != nullptr) trail->SetTime(engine::Mathf::Lerp(1.0f, 0.0f, elapsed / TrailFadeTime));
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }
  // The last pass of the loop still sets a value above 0, so the end is set explicitly.
  if (trail != nullptr) trail->SetTime(0.0f);
}
