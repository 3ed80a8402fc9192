#include "data/AndroidVibration.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Platform.h"

void AndroidVibration::Vibrate(std::int64_t milliseconds) {
  constexpr std::int64_t kLongest = std::numeric_limits<int>::max();
  constexpr std::int64_t kShortest = std::numeric_limits<int>::min();
  // The device service logs and ignores durations that are not positive.
  engine::Platform::Device().Vibrate(static_cast<int>(std::clamp(milliseconds, kShortest, kLongest)));
}
