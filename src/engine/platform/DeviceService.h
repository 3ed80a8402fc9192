#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/NetworkReachability.h"

namespace engine {

// What the game asks of the phone itself: model, system, region, installed
// apps, the network and the vibrator. This base answers like a device with
// nothing to report; back ends replace it.
class DeviceService {
 public:
  virtual ~DeviceService() = default;

  virtual std::string DeviceModel() const;
  // The operating system's own description, e.g. "Android OS 13 / API-33 (...)".
  virtual std::string OperatingSystem() const;
  // The two-letter region of the device's locale ("KR", "US"), none when unknown.
  virtual std::optional<std::string> RegionCode() const;
  virtual bool IsPackageInstalled(std::string_view packageName) const;
  // Asks the system to switch the network on; whether it does is up to the system.
  virtual void RequestNetworkOn();
  virtual NetworkReachability Reachability() const;
  // A duration of 0 or less is logged and ignored.
  void Vibrate(int milliseconds);

 protected:
  // Receives only positive durations; this base does nothing.
  virtual void StartVibration(int milliseconds);
};

}  // namespace engine
