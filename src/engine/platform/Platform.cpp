/*
 * Keeps five shared service pointers in one lazily built struct. The accessors dereference a slot
 * without a check, which holds because each setter goes through Assign, and Assign never leaves a
 * slot null.
 */
#include "engine/platform/Platform.h"

#include <utility>

#include "engine/core/StaticResets.h"

namespace engine {
namespace {

// The comma expression yields true, so initializing this constant is what registers the reset.
const bool resetRegistered =
    (StaticResets::Register([] { Platform::ResetForTests(); }, StaticResets::kServicesPriority), true);

struct Services {
  std::shared_ptr<ClockService> clock = std::make_shared<ClockService>();
  std::shared_ptr<DeviceService> device = std::make_shared<DeviceService>();
  std::shared_ptr<DisplayService> display = std::make_shared<DisplayService>();
  std::shared_ptr<ApplicationService> application = std::make_shared<ApplicationService>();
  std::shared_ptr<HttpService> http = std::make_shared<HttpService>();
};

// Built on first call, so code running during static initialization already finds filled slots.
Services& Current() {
  static Services services;
  return services;
}

template <typename T>
void Assign(std::shared_ptr<T>& slot, std::shared_ptr<T> service) {
  // T is the slot's declared type, so null brings back the base service, not the back end's class.
  slot = service ? std::move(service) : std::make_shared<T>();
}

}  // namespace

ClockService& Platform::Clock() { return *Current().clock; }
DeviceService& Platform::Device() { return *Current().device; }
DisplayService& Platform::Display() { return *Current().display; }
ApplicationService& Platform::Application() { return *Current().application; }
HttpService& Platform::Http() { return *Current().http; }

void Platform::SetClock(std::shared_ptr<ClockService> clock) { Assign(Current().clock, std::move(clock)); }
void Platform::SetDevice(std::shared_ptr<DeviceService> device) {
  Assign(Current().device, std::move(device));
}
void Platform::SetDisplay(std::shared_ptr<DisplayService> display) {
  Assign(Current().display, std::move(display));
}
void Platform::SetApplication(std::shared_ptr<ApplicationService> application) {
  Assign(Current().application, std::move(application));
}
void Platform::SetHttp(std::shared_ptr<HttpService> http) { Assign(Current().http, std::move(http)); }

// The slots drop their old services here, so a reference taken from an accessor earlier may no
// longer be valid.
void Platform::ResetForTests() { Current() = Services{}; }

}  // namespace engine
