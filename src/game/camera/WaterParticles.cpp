/*
 * Fills a ball around the object with particles once, then keeps that same set in use by moving
 * strays instead of emitting new ones. Start must run first: it turns range into respawnDistance
 * and fadeDistance and finds the particle system, without which Update does nothing. Each Update
 * measures every particle against the object's current position, so the cloud follows the object,
 * and derives alpha from the distance left after any respawn.
 */
#include "game/camera/WaterParticles.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/EmitParams.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

float WaterParticles::FadeAlpha(float d, float fadeDistance, float respawnDistance) {
  if (d <= fadeDistance) return 1.0f;
  if (respawnDistance <= fadeDistance) return 0.0f;
  // With fadeDistance 50 and respawnDistance 80, a speck at 65 gets 1 - 15/30 = 0.5, and from 80
  // outwards it gets 0.
  return engine::Mathf::Clamp01(1.0f - (d - fadeDistance) / (respawnDistance - fadeDistance));
}

std::uint8_t WaterParticles::AlphaByte(float alpha) {
  const float scaled = alpha * 255.0f;
  // NaN fails the comparison and so becomes 0; alpha must not exceed 1, or the result would not
  // fit the byte.
  const float value = scaled >= 0.0f ? scaled : 0.0f;
  // Adding 2^23 leaves no bits below the units, so the float sum itself
  // rounds to the nearest whole number, halves to even; taking 2^23 away
  // again is exact.
  constexpr float kUnitsOnly = 8388608.0f;
  return static_cast<std::uint8_t>((value + kUnitsOnly) - kUnitsOnly);
}

Vector3 WaterParticles::RandomVelocity() const {
  const float x = engine::Random::Range(minVelocity, maxVelocity) * velocityMultiplier;
  const float y = engine::Random::Range(minVelocity, maxVelocity) * velocityMultiplier;
  const float z = engine::Random::Range(minVelocity, maxVelocity) * velocityMultiplier;
  return Vector3(x, y, z);
}

float WaterParticles::RandomSize() const {
  return engine::Random::Range(minParticleSize, maxParticleSize) * sizeMultiplier;
}

void WaterParticles::Start() {
  centerTransform = GetTransform();
  respawnDistance = range * distanceMove;
  fadeDistance = range * fadeDistanceRatio;
  system_ = GetComponent<engine::ParticleSystem>();
  if (maxParticles <= 0 || system_ == nullptr) return;
  const Vector3 centre = centerTransform->Position();
  for (int i = 0; i < maxParticles; ++i) {
    engine::EmitParams params;
    params.position = centre + engine::Random::InsideUnitSphere() * respawnDistance;
    // The particles must never expire, because nothing emits replacements later.
    params.startLifetime = engine::Mathf::Infinity;
    params.velocity = RandomVelocity();
    params.startSize = RandomSize();
    system_->Emit(params, 1);
  }
}

void WaterParticles::Respawn(engine::Particle& particle, const Vector3& centre) const {
  // Respawned specks land on the sphere's surface, not inside it as in Start, so with a fade band
  // they reappear at alpha 0.
  particle.position = centre + engine::Random::OnUnitSphere() * respawnDistance;
  particle.velocity = RandomVelocity();
  particle.startSize = RandomSize();
}

void WaterParticles::Update() {
  if (system_ == nullptr || centerTransform == nullptr) return;
  // Adjusted where they live: the same particles, in the same order, as a
  // copy out and back would leave them.
  const std::span<engine::Particle> particles = system_->EditParticles();
  const Vector3 centre = centerTransform->Position();
  for (engine::Particle& particle : particles) {
    float d = Vector3::Distance(particle.position, centre);
    if (d > range) {
      Respawn(particle, centre);
      // Measured again so that the alpha below matches the new position in this same frame.
      d = Vector3::Distance(particle.position, centre);
    }
    if (fadeParticles) {
      const float alpha = FadeAlpha(d, fadeDistance, respawnDistance);
      particle.startColor.a = AlphaByte(alpha);
    }
  }
}
