#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// One test on a parameter: If / IfNot for bools and triggers, the comparisons
// against threshold for floats and ints.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

// A way out of a state: taken when every condition holds and, with an exit
// time, once the state's normalised time has reached it. Switching is
// immediate (no cross-fade); the new state starts at offset (normalised).
// A transition needs a condition or an exit time, else it is ignored.
struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float offset = 0.0f;
  // For transitions from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = true;
};

}  // namespace engine
