#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/NotificationService.h"

// The notifications of a platform that shows none (the desktop, headless
// runs): it keeps the channels registered for the run and records every
// request, so a developer or a test can see what the game asked.
class RecordingNotificationService : public NotificationService {
 public:
  // With log, each request is also written to the log as a debug line.
  explicit RecordingNotificationService(bool log = false) : log_(log) {}

  void CancelAllDisplayedNotifications() override;
  void CancelAllScheduledNotifications() override;
  void CancelNotification(int id) override;
  NotificationChannel GetNotificationChannel(std::string_view id) const override;
  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int SendNotification(const GameNotification& notification, std::string_view channelId) override;

  // Makes a notification arrive as the device would report it.
  void Arrive(const ReceivedNotification& notification) { NotificationReceived.Invoke(notification); }

  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  // "cancel displayed", "cancel scheduled", "cancel 7", "register velmora",
  // "send <title>", in order.
  const std::vector<std::string>& Requests() const { return requests_; }
  const std::vector<GameNotification>& Sent() const { return sent_; }

 private:
  void Record(std::string request);

  bool log_ = false;
  std::vector<NotificationChannel> channels_;
  std::vector<std::string> requests_;
  std::vector<GameNotification> sent_;
};
