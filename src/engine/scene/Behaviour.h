#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A component that can be switched off: a disabled behaviour gets no frame,
// contact or pointer calls, but its running sequences go on.
class Behaviour : public Component {
 public:
  // Enabling on an active object runs the enable step (and Start before the
  // next phase); disabling runs the disable step. Both inside the call.
  void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }
};

}  // namespace engine
