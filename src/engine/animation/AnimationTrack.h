#pragma once

#include <optional>
#include <string>

#include "engine/animation/AnimationCurve.h"

namespace engine {

// Which local value of a transform a track drives; rotations are keyed as
// Euler angles in degrees, so a track can turn further than half a circle.
enum class AnimationProperty { LocalPosition, LocalRotation, LocalScale };

// The curves that animate one property of one transform below the animated
// object. The path names the transform ("" is the object itself, "Body/Tail" a
// grandchild); an axis without a curve keeps the transform's own value.
struct AnimationTrack {
  std::string path;
  AnimationProperty property = AnimationProperty::LocalPosition;
  std::optional<AnimationCurve> x;
  std::optional<AnimationCurve> y;
  std::optional<AnimationCurve> z;
};

}  // namespace engine
