#pragma once

namespace engine {

// Whether a physics query reports trigger colliders.
enum class QueryTriggerInteraction {
  Ignore,
  Collide,
};

}  // namespace engine
