#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen in the current frame.
struct Touch {
  int fingerId = 0;
  // Screen pixels, origin bottom-left, y up.
  Vector2 position;
  // Movement since the previous frame; zero in the frame it began.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
