#pragma once

#include <vector>

#include "services/AnalyticsService.h"

// Keeps every analytics event of a headless run in memory, in order.
class MemoryAnalytics : public AnalyticsService {
 public:
  void Record(const AnalyticsEvent& event) override { events_.push_back(event); }
  const std::vector<AnalyticsEvent>& Events() const { return events_; }

 private:
  std::vector<AnalyticsEvent> events_;
};
