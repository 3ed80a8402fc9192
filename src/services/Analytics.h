#pragma once

#include <memory>
#include <string_view>

#include "services/AnalyticsService.h"

// The game's one way to send analytics: the session start and the
// progression and design events, handed to the service the platform set.
class Analytics {
 public:
  // The statuses of a progression event, with the values analytics expects.
  enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

  Analytics() = delete;

  // Null puts the do-nothing base back.
  static void SetService(std::shared_ptr<AnalyticsService> service);
  static AnalyticsService& Service();

  // Starts the session once per run; later calls do nothing.
  static void StartSession();
  static bool SessionStarted();
  // A step of the player's progress, e.g. Start of "Stage 3".
  static void NewProgressionEvent(ProgressionStatus status, std::string_view name);
  // A named moment of play, e.g. "Buy".
  static void NewDesignEvent(std::string_view name);

  static void ResetForTests();
};
