#pragma once

#include <vector>

#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/actors/FeverSkill.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

// The fever skill of the local player: a speed-up for the fever, a speed
// trail that widens with the creature's level, and particles turned along
// the way it swims.
class FeverBooster : public engine::ComponentClone<FeverBooster, FeverSkill> {
 public:
  // Seconds over which the trail fades once the fever is over.
  static constexpr float TrailFadeTime = 0.5f;
  // The particle effect that points along the direction of travel.
  static constexpr int HeadingParticleIndex = 3;

  FeverBooster() = default;
  // A copy takes the scene data; the parts are found again in its own tree.
  FeverBooster(const FeverBooster& other);

  void Awake() override;

  void Init(LocalPlayer* owner) override;
  void Play(float duration) override;
  void Stop() override;

  // The trail's start width at a level: it widens by bands and jumps
  // between them, 7 from level 20 on.
  static float GetTrailWidth(int level);

  engine::GameObject* TrailObject() const { return trailObject; }
  engine::TrailRenderer* Trail() const { return trail; }
  const std::vector<engine::ParticleSystem*>& Particles() const { return particles; }
  engine::ParticleSystem* HeadingParticleMain() const { return headingParticleMain; }

 private:
  // Finds the parts once: at creation, or at Init when that comes first
  // (the owner may initialise the skill while its object is inactive).
  void FindParts();
  void StopParticles();
  void PlayParticles();
  engine::Sequence BoostSequence(float duration, LocalPlayer* owner, float width);

  engine::GameObject* trailObject = nullptr;
  engine::TrailRenderer* trail = nullptr;
  std::vector<engine::ParticleSystem*> particles;
  engine::ParticleSystem* headingParticleMain = nullptr;
  engine::SequenceHandle boostSequence;
  bool partsFound = false;
};
