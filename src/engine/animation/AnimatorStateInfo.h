#pragma once

#include <string_view>

namespace engine {

// Where one layer of an Animator stands: which state (by name hash), how far
// into it and how long its clip is. The whole part of the normalised time
// counts the passes of a looping clip; a clip that does not loop holds its
// last pose while the time grows past 1.
struct AnimatorStateInfo {
  int shortNameHash = 0;
  // Hash of "LayerName.StateName".
  int fullPathHash = 0;
  float normalizedTime = 0.0f;
  // Seconds of one pass.
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;

  // True for the state's own name or its "LayerName.StateName" path.
  bool IsName(std::string_view name) const;
};

}  // namespace engine
