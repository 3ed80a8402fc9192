#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector: a force or an impulse (both divided
// by the mass), or an acceleration or a velocity change (both independent of it).
enum class ForceMode {
  Force,
  Acceleration,
  Impulse,
  VelocityChange,
};

}  // namespace engine
