/*
 * Splits the system time into local calendar fields.
 */
#include "engine/platform/ClockService.h"

#include <ctime>

namespace engine {

DateTime ClockService::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return DateTime{1970, 1, 1, 0, 0, 0};
  // tm counts years from 1900 and months from 0; a leap second (60) becomes 59 to stay valid.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace engine
