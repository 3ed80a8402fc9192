#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorStateTransition.h"

namespace engine {

// A node of a state graph: the clip it plays (by clip name, so an override
// can swap it), how fast, and the transitions that lead out of it.
struct AnimatorState {
  std::string name;
  std::string clipName;
  float speed = 1.0f;
  std::vector<AnimatorStateTransition> transitions;
};

}  // namespace engine
