#pragma once

#include <memory>

#include "engine/scene/ComponentClone.h"
#include "services/NotificationService.h"

// Connects the game to the device's local notifications: it clears the
// game's notifications and would schedule new ones.
class NotificationManager : public engine::ComponentClone<NotificationManager> {
 public:
  static NotificationManager* Instance();

  // The service every manager talks to; null puts the do-nothing base back.
  static void SetService(std::shared_ptr<NotificationService> service);
  static NotificationService& Service();

  // Cancels every notification of the game on display, then every scheduled one.
  static void CancelAllNotification();
  // No notification is scheduled yet: this does nothing.
  static void CheckAndSendNotification();

  void Awake() override;
  void OnDestroy() override;

  static void ResetForTests();
};
