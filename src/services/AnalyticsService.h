#pragma once

#include <string>

#include "engine/platform/DateTime.h"

// One analytics event as the game sends it.
struct AnalyticsEvent {
  // "session_start", "progression" or "design".
  std::string event;
  // The progression's or the design event's name; empty for a session start.
  std::string name;
  // A progression's status (Analytics::ProgressionStatus), else 0.
  int status = 0;
  // The device's local time when it was sent.
  engine::DateTime time{};
};

// Where analytics events go. This base drops them; the platform's own
// services and tests replace it.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Record(const AnalyticsEvent& /*event*/) {}
};
