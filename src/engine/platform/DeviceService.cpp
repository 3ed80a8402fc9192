#include "engine/platform/DeviceService.h"

#include "engine/core/Log.h"

namespace engine {

std::string DeviceService::DeviceModel() const { return "Unknown"; }
std::string DeviceService::OperatingSystem() const { return "Unknown"; }
std::optional<std::string> DeviceService::RegionCode() const { return std::nullopt; }
bool DeviceService::IsPackageInstalled(std::string_view) const { return false; }
void DeviceService::RequestNetworkOn() {}

// Without a way to ask, assume the network is there: a failed request reports
// itself, while "not reachable" would hold every download forever.
NetworkReachability DeviceService::Reachability() const {
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void DeviceService::Vibrate(int milliseconds) {
  if (milliseconds <= 0) {
    Log::Warning("Vibrate ignored: duration " + std::to_string(milliseconds) + " ms");
    return;
  }
  StartVibration(milliseconds);
}

void DeviceService::StartVibration(int) {}

}  // namespace engine
