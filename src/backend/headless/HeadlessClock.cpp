/*
 * Moves the clock to a given date, but only when the date passes its validity check.
 */
#include "backend/headless/HeadlessClock.h"

#include "engine/core/Log.h"

namespace backend::headless {

void HeadlessClock::SetNow(const engine::DateTime& now) {
  if (!now.IsValid()) {
    engine::Log::Error("HeadlessClock: invalid date " + now.ToString());
    return;
  }
  now_ = now;
}

}  // namespace backend::headless
