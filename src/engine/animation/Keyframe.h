#pragma once

namespace engine {

// One key of an AnimationCurve: a value at a time with the slopes that leave
// the previous segment and enter the next one.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float timeValue, float keyValue) : time(timeValue), value(keyValue) {}
  constexpr Keyframe(float timeValue, float keyValue, float in, float out)
      : time(timeValue), value(keyValue), inTangent(in), outTangent(out) {}
};

}  // namespace engine
