#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/render/Particle.h"
#include "engine/scene/ComponentClone.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// Keeps a cloud of specks floating around its object: those that drift too
// far are put back near it, and they fade out with distance.
class WaterParticles : public engine::ComponentClone<WaterParticles> {
 public:
  int maxParticles = 4000;
  float range = 100.0f;
  float distanceMove = 0.5f;
  float minParticleSize = 0.3f;
  float maxParticleSize = 0.6f;
  float sizeMultiplier = 1.0f;
  float minVelocity = 0.0f;
  float maxVelocity = 1.0f;
  float velocityMultiplier = 1.0f;
  bool fadeParticles = true;
  float fadeDistanceRatio = 0.5f;
  float respawnDistance = 0.0f;
  float fadeDistance = 0.0f;
  engine::Transform* centerTransform = nullptr;

  // The alpha of a speck d from the centre. Where the put-back distance does
  // not exceed the fade distance there is no band to fade over: everything
  // beyond the fade distance is invisible.
  static float FadeAlpha(float d, float fadeDistance, float respawnDistance);
  // An alpha of 0..1 as an 8-bit channel: rounded half to even, as
  // Mathf::RoundToInt rounds, without its branches (the specks' alphas fall
  // either side of a half at random); 0 for NaN.
  static std::uint8_t AlphaByte(float alpha);

  void Start() override;
  void Update() override;

 private:
  void Respawn(engine::Particle& particle, const engine::Vector3& centre) const;
  engine::Vector3 RandomVelocity() const;
  float RandomSize() const;

  engine::ParticleSystem* system_ = nullptr;
};
