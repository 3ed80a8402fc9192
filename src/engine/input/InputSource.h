#pragma once

#include "engine/input/InputFrame.h"

namespace engine {

// Where Input gets its state: a back end's window or touch screen, or a
// script in tests.
class InputSource {
 public:
  virtual ~InputSource() = default;

  // Called by Input::NewFrame once per frame, on the main thread. `frame`
  // still holds the held states and pointer of the previous report, with
  // its event flags, wheel and contacts cleared; update what changed.
  virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine
