#pragma once

#include "engine/platform/DateTime.h"

namespace engine {

// The device's local wall clock; this base reads the system clock, back ends
// and tests replace it.
class ClockService {
 public:
  virtual ~ClockService() = default;

  // Local date and time now, to the second.
  virtual DateTime Now() const;
};

}  // namespace engine
