#pragma once

#include <optional>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace engine {

// Values that replace a particle system's start settings for particles emitted
// with ParticleSystem::Emit(params, count); fields left empty keep the settings.
struct EmitParams {
  std::optional<Vector3> position;
  std::optional<Vector3> velocity;
  std::optional<float> startSize;
  std::optional<float> startLifetime;
  std::optional<Color32> startColor;
  std::optional<float> rotation;
};

}  // namespace engine
