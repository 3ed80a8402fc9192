#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace engine {

// One live particle as game code reads and writes it through
// ParticleSystem::GetParticles / SetParticles. Positions and velocities are in
// the system's simulation space. A particle whose remaining lifetime reaches 0
// dies at the next step; an infinite lifetime never runs out.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startSize = 1.0f;
  Color32 startColor{255, 255, 255, 255};
  // Radians about the view axis.
  float rotation = 0.0f;
  float remainingLifetime = 0.0f;
  float startLifetime = 0.0f;
};

}  // namespace engine
