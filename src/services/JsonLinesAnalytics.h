#pragma once

#include <filesystem>
#include <string>

#include "services/AnalyticsService.h"

// Writes analytics events to a local file a developer can read: one JSON
// object a line, with the event's time and kind first.
class JsonLinesAnalytics : public AnalyticsService {
 public:
  // The file under the user's data folder; empty when the user has none.
  static std::filesystem::path DefaultPath();

  explicit JsonLinesAnalytics(std::filesystem::path path);

  void Record(const AnalyticsEvent& event) override;
  // The line Record appends for the event, without its newline.
  static std::string Line(const AnalyticsEvent& event);

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  // A file that cannot be written is said once, not at every event.
  bool failed_ = false;
};
