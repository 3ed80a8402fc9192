#pragma once

#include <cstdint>

#include "engine/platform/ClockService.h"

namespace backend::headless {

// A clock that shows whatever the test sets and moves only when told.
class HeadlessClock : public engine::ClockService {
 public:
  // Starts at 2024-01-01 12:00:00.
  HeadlessClock() = default;

  engine::DateTime Now() const override { return now_; }
  // An invalid date is logged and leaves the clock where it was.
  void SetNow(const engine::DateTime& now);
  void AdvanceSeconds(std::int64_t seconds) { now_ = now_.AddSeconds(seconds); }
  void AdvanceDays(std::int64_t days) { now_ = now_.AddDays(days); }

 private:
  engine::DateTime now_{2024, 1, 1, 12, 0, 0};
};

}  // namespace backend::headless
