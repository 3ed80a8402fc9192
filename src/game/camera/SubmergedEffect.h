#pragma once

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

// Switches the scene between its above-water and under-water look whenever
// its object crosses the water level: water bodies, sounds, fog, lens flares
// and floating specks, and tells the player object.
class SubmergedEffect : public engine::ComponentClone<SubmergedEffect> {
 public:
  engine::ObjectRef<engine::GameObject> waterBody;
  engine::ObjectRef<engine::GameObject> waterBodyUnder;
  engine::Color underWaterColor;
  float underWaterVisiblity = 0.0f;
  bool aboveWaterFogMode = false;
  engine::Color aboveWaterColor;
  float aboveWaterVisiblity = 0.0f;
  engine::ObjectRef<engine::GameObject> WaterParticles;
  engine::ObjectRef<engine::GameObject> playerObject;
  bool checkedIfAboveWater = false;
  float waterLevel = 0.0f;
  engine::ObjectRef<engine::AudioSource> underwaterAudio;
  engine::ObjectRef<engine::AudioSource> jumpInAudio;
  engine::ObjectRef<engine::AudioSource> jumpOutAudio;

  void Start() override;
  void Update() override;

  void LeaveWater();
  void EnterWater();
  static void SetLensFlares(bool enabled);

 private:
  engine::ParticleSystem* Particles() const;
  // Tells the player object only when something there listens: in a match
  // nothing does, and a crossing is no fault worth a log line.
  void Tell(const char* message) const;
};
