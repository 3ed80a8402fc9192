#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"

namespace engine {

// A state graph of its own that runs beside the others; later layers are
// blended over earlier ones by their weight (the first layer always counts fully).
struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;
  std::vector<AnimatorState> states;
  // Empty: the first state.
  std::string defaultState;
  // Transitions checked from whatever state the layer is in, before the state's own.
  std::vector<AnimatorStateTransition> anyStateTransitions;
};

}  // namespace engine
