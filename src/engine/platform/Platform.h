#pragma once

#include <memory>

#include "engine/net/HttpService.h"
#include "engine/platform/ApplicationService.h"
#include "engine/platform/ClockService.h"
#include "engine/platform/DeviceService.h"
#include "engine/platform/DisplayService.h"

namespace engine {

// The one way game code reaches the platform: clock, device, display,
// application and HTTP. Each slot holds a back end's service; until one is
// set it holds the plain base service (system clock, no network, a portrait
// phone screen). Main thread only.
class Platform {
 public:
  static ClockService& Clock();
  static DeviceService& Device();
  static DisplayService& Display();
  static ApplicationService& Application();
  static HttpService& Http();

  // Null puts the base service back.
  static void SetClock(std::shared_ptr<ClockService> clock);
  static void SetDevice(std::shared_ptr<DeviceService> device);
  static void SetDisplay(std::shared_ptr<DisplayService> display);
  static void SetApplication(std::shared_ptr<ApplicationService> application);
  static void SetHttp(std::shared_ptr<HttpService> http);

  // Puts fresh base services in every slot.
  static void ResetForTests();
};

}  // namespace engine
