#include "services/FacebookManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TimeScaleRequest.h"

namespace {

std::shared_ptr<SocialService>& CurrentService() {
  static std::shared_ptr<SocialService> service = std::make_shared<SocialService>();
  static const bool registered = (engine::StaticResets::Register([] { FacebookManager::ResetForTests(); }), true);
  (void)registered;
  return service;
}

// One more say in the time scale, beside the pause and the slow motion:
// showing the game again ends it, which gives back whatever the others ask
// instead of forcing the scale to 1.
engine::TimeScaleRequest& HiddenRequest() {
  static engine::TimeScaleRequest request;
  return request;
}

void OnGameVisibility(bool shown) {
  if (shown) {
    HiddenRequest().Release();
  } else {
    HiddenRequest().Set(0.0f);
  }
}

}  // namespace

void FacebookManager::SetService(std::shared_ptr<SocialService> service) {
  CurrentService() = service ? std::move(service) : std::make_shared<SocialService>();
}

SocialService& FacebookManager::Service() { return *CurrentService(); }

bool FacebookManager::IsGameHidden() { return HiddenRequest().IsActive(); }

void FacebookManager::Awake() {
  SocialService& social = Service();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Init(
      [] {
        if (Service().IsInitialized()) {
          Service().ActivateApp();
        } else {
          engine::Log::Error("Failed to Initialize the Facebook SDK");
        }
      },
      OnGameVisibility);
}

void FacebookManager::ResetForTests() {
  HiddenRequest().Release();
  CurrentService() = std::make_shared<SocialService>();
}
