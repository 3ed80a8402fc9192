/*
 * Turns each request into a short text and appends it to one list in call order; registered
 * channels and sent notifications go into two further lists. Cancelling only adds a request text
 * and removes nothing from the other lists.
 */
#include "services/RecordingNotificationService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

void RecordingNotificationService::Record(std::string request) {
  // Logged before the move below, which leaves request unspecified.
  if (log_) engine::Log::Debug("Notifications: " + request);
  requests_.push_back(std::move(request));
}

void RecordingNotificationService::CancelAllDisplayedNotifications() { Record("cancel displayed"); }
void RecordingNotificationService::CancelAllScheduledNotifications() { Record("cancel scheduled"); }
void RecordingNotificationService::CancelNotification(int id) { Record("cancel " + std::to_string(id)); }

NotificationChannel RecordingNotificationService::GetNotificationChannel(std::string_view id) const {
  const auto found =
      std::find_if(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == id; });
  // An unknown id gives a default-constructed channel.
  return found != channels_.end() ? *found : NotificationChannel{};
}

void RecordingNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
  Record("register " + channel.id);
  const auto found = std::find_if(channels_.begin(), channels_.end(),
                                  [&](const NotificationChannel& c) { return c.id == channel.id; });
  // Registering an id again overwrites the channel in place, so ids stay unique and keep their
  // first position.
  if (found != channels_.end()) {
    *found = channel;
  } else {
    channels_.push_back(channel);
  }
}

int RecordingNotificationService::SendNotification(const GameNotification& notification, std::string_view) {
  Record("send " + notification.title);
  sent_.push_back(notification);
  // The count after adding: 1 for the first notification, 2 for the second.
  return static_cast<int>(sent_.size());
}
