#pragma once

#include <cstdint>

// Reaches the phone's vibrator service.
class AndroidVibration {
 public:
  AndroidVibration() = delete;

  // Durations beyond what the platform takes are cut to its longest.
  static void Vibrate(std::int64_t milliseconds);
};
