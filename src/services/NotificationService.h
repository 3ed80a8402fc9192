#pragma once

#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/platform/DateTime.h"

// A channel of the device's notifications, as the game registers it.
struct NotificationChannel {
  enum class Importance { None, Low, Default, High };
  enum class LockScreenVisibility { Secret, Private, Public };

  // Empty for a channel the device does not know.
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = false;
  bool enableVibration = false;
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
};

// One notification the game asks the device to show at a time.
struct GameNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  engine::DateTime fireTime;
  // RGBA, 0..1.
  float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool autoCancel = false;
};

// A notification the device reports while the game runs.
struct ReceivedNotification {
  int id = 0;
  std::string channelId;
  std::string title;
  std::string text;
};

// The device's local notification service as the game uses it. This base
// stands for a device without one and does nothing; the platform's own
// services and tests replace it.
class NotificationService {
 public:
  virtual ~NotificationService() = default;

  virtual void CancelAllDisplayedNotifications() {}
  virtual void CancelAllScheduledNotifications() {}
  virtual void CancelNotification(int /*id*/) {}
  // The channel registered under id; an empty record when there is none.
  virtual NotificationChannel GetNotificationChannel(std::string_view /*id*/) const { return {}; }
  virtual void RegisterNotificationChannel(const NotificationChannel& /*channel*/) {}
  // Schedules the notification; its id, or -1 when it was not taken.
  virtual int SendNotification(const GameNotification& /*notification*/, std::string_view /*channelId*/) {
    return -1;
  }

  // Raised for each notification that arrives while the game runs.
  engine::Action<const ReceivedNotification&> NotificationReceived;
};
