#pragma once

#include <string>
#include <utility>

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// A parameter of a state graph with the value an animator starts from (and
// returns to when it is reset). A trigger is a bool that a transition using it
// clears again.
struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;

  static AnimatorControllerParameter Float(std::string name, float defaultValue = 0.0f) {
    return {std::move(name), AnimatorControllerParameterType::Float, defaultValue, 0, false};
  }
  static AnimatorControllerParameter Int(std::string name, int defaultValue = 0) {
    return {std::move(name), AnimatorControllerParameterType::Int, 0.0f, defaultValue, false};
  }
  static AnimatorControllerParameter Bool(std::string name, bool defaultValue = false) {
    return {std::move(name), AnimatorControllerParameterType::Bool, 0.0f, 0, defaultValue};
  }
  static AnimatorControllerParameter Trigger(std::string name) {
    return {std::move(name), AnimatorControllerParameterType::Trigger, 0.0f, 0, false};
  }
};

}  // namespace engine
