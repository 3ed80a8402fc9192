#include "services/NotificationManager.h"

#include <utility>

#include "engine/core/StaticResets.h"
#include "engine/scene/Singleton.h"

namespace {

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

void NotificationManager::CancelAllNotification() {
  Service().CancelAllDisplayedNotifications();
  Service().CancelAllScheduledNotifications();
}

void NotificationManager::CheckAndSendNotification() {}

void NotificationManager::Awake() { engine::Singleton<NotificationManager>::ClaimInstance(this); }

void NotificationManager::OnDestroy() { engine::Singleton<NotificationManager>::ReleaseInstance(this); }

void NotificationManager::ResetForTests() { CurrentService() = std::make_shared<NotificationService>(); }
