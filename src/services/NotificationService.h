#pragma once

// The device's local notification service as the game uses it. This base
// stands for a device without one and does nothing; back ends and tests
// replace it.
class NotificationService {
 public:
  virtual ~NotificationService() = default;

  virtual void CancelAllDisplayedNotifications() {}
  virtual void CancelAllScheduledNotifications() {}
};
