#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "engine/scene/ComponentClone.h"
#include "services/NotificationService.h"

// Connects the game to the device's local notifications: at start it clears
// every notification of the game, makes sure the game's channel exists, and
// removes each notification that arrives while the game runs. Nothing is
// scheduled.
class NotificationManager : public engine::ComponentClone<NotificationManager> {
 public:
  static constexpr std::string_view channelId = "velmora";
  static constexpr std::string_view SmallIconName = "icon";

  static NotificationManager* Instance();

  // The service every manager talks to; null puts the do-nothing base back.
  static void SetService(std::shared_ptr<NotificationService> service);
  static NotificationService& Service();

  // The game's channel as it registers it when the device does not know it.
  static NotificationChannel GameChannel();

  // Cancels every notification of the game on display, then every scheduled one.
  static void CancelAllNotification();
  // Schedules one notification on the game's channel; nothing calls it.
  static void SendNotification(const std::string& title, const std::string& text, const engine::DateTime& fireTime);
  // No notification is scheduled: this does nothing.
  static void CheckAndSendNotification();

  // The channel record the service gave at start (or the one registered then).
  const NotificationChannel& Channel() const { return channel_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void ResetForTests();

 private:
  void OnNotificationReceived(const ReceivedNotification& notification);

  NotificationChannel channel_;
};
