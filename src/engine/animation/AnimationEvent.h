#pragma once

#include <string>

namespace engine {

// A named call a clip makes when its playback passes a time: the name is sent
// as a message to the components of the animated object.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

}  // namespace engine
