#pragma once

#include "engine/scene/ComponentClone.h"

// The display's scale for layouts that ask for one; every device draws at 1.
class DeviceDisplay : public engine::ComponentClone<DeviceDisplay> {
 public:
  static float scaleFactor() { return 1.0f; }
};
