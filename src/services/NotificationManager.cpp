/*
 * Keeps one shared notification service and runs the game's dealings with it. Awake claims the
 * single instance; Start then clears old notifications, finds or registers the channel, and
 * subscribes to arrivals, each of which is logged and cancelled. The static calls reach the
 * service through Service(), so they need no manager in the scene.
 */
#include "services/NotificationManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/Singleton.h"

namespace {

// The pointer is never null, since the starting value, SetService and ResetForTests all put an
// object in, and Service() can dereference it unchecked. The first call also registers the reset,
// once.
std::shared_ptr<NotificationService>& CurrentService() {
  static std::shared_ptr<NotificationService> service = std::make_shared<NotificationService>();
  static const bool registered =
      (engine::StaticResets::Register([] { NotificationManager::ResetForTests(); }), true);
  (void)registered;
  return service;
}

}  // namespace

NotificationManager* NotificationManager::Instance() { return engine::Singleton<NotificationManager>::Instance(); }

void NotificationManager::SetService(std::shared_ptr<NotificationService> service) {
  CurrentService() = service ? std::move(service) : std::make_shared<NotificationService>();
}

NotificationService& NotificationManager::Service() { return *CurrentService(); }

NotificationChannel NotificationManager::GameChannel() {
  NotificationChannel channel;
  channel.id = std::string(channelId);
  channel.name = "Velmora";
  channel.description = "Velmora Notification";
  channel.importance = NotificationChannel::Importance::Low;
  channel.canBypassDnd = false;
  channel.canShowBadge = false;
  channel.enableLights = false;
  channel.enableVibration = false;
  channel.lockScreenVisibility = NotificationChannel::LockScreenVisibility::Private;
  return channel;
}

void NotificationManager::CancelAllNotification() {
  Service().CancelAllDisplayedNotifications();
  Service().CancelAllScheduledNotifications();
}

void NotificationManager::SendNotification(const std::string& title, const std::string& text,
                                           const engine::DateTime& fireTime) {
  GameNotification notification;
  notification.title = title;
  notification.text = text;
  notification.smallIcon = std::string(SmallIconName);
  notification.fireTime = fireTime;
  // Opaque red.
  notification.color[0] = 1.0f;
  notification.color[1] = 0.0f;
  notification.color[2] = 0.0f;
  notification.color[3] = 1.0f;
  notification.autoCancel = true;
  Service().SendNotification(notification, channelId);
}

void NotificationManager::CheckAndSendNotification() {}

void NotificationManager::Awake() { engine::Singleton<NotificationManager>::ClaimInstance(this); }

void NotificationManager::Start() {
  // A second manager that did not get the instance stops here; otherwise it would clear and
  // subscribe again, and each arrival would be handled twice.
  if (Instance() != this) return;
  CancelAllNotification();
  channel_ = Service().GetNotificationChannel(channelId);
  // An empty id means the device has no such channel. A channel it does know is kept with the
  // values the service gives, not those of GameChannel.
  if (channel_.id.empty()) {
    channel_ = GameChannel();
    Service().RegisterNotificationChannel(channel_);
    engine::Log::Info("Make and register channel " + channel_.name);
  }
  // The subscription is to the service in place now, so SetService has to come before Start.
  Listen(Service().NotificationReceived,
         [this](const ReceivedNotification& notification) { OnNotificationReceived(notification); });
}

void NotificationManager::OnNotificationReceived(const ReceivedNotification& notification) {
  engine::Log::Info("Notification received : " + std::to_string(notification.id) + "\n" +
                    "\n Notification received: " + "\n .Title: " + notification.title +
                    "\n .Body: " + notification.text + "\n .Channel: " + notification.channelId);
  Service().CancelNotification(notification.id);
}

void NotificationManager::OnDestroy() { engine::Singleton<NotificationManager>::ReleaseInstance(this); }

void NotificationManager::ResetForTests() { CurrentService() = std::make_shared<NotificationService>(); }
