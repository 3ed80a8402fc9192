#pragma once

namespace engine {

// Whether a rigid body checks its motion between steps. Discrete tests only the
// poses at the steps; every continuous mode also sweeps fast motion against
// static colliders and kinematic bodies so the body cannot pass through them.
enum class CollisionDetectionMode {
  Discrete,
  Continuous,
  ContinuousDynamic,
  ContinuousSpeculative,
};

}  // namespace engine
