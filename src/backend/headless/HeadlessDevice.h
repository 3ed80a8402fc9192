/*
 * Stands in for a real device: queries return fields that a test sets beforehand, and requests
 * only change counters and lists that the test reads afterwards. Nothing links the two sides, so a
 * request never alters a later answer.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/DeviceService.h"

namespace backend::headless {

// A device whose answers the test scripts and whose requests (vibration,
// network switch, package queries) it records.
class HeadlessDevice : public engine::DeviceService {
 public:
  // The first vibrations kept in full; bots vibrate at every bite for hours.
  static constexpr std::size_t kRecordedVibrations = 256;

  // Room for the full record is taken up front, so recording a vibration never reallocates the
  // list during a run.
  HeadlessDevice() { vibrations_.reserve(kRecordedVibrations); }

  std::string DeviceModel() const override { return deviceModel_; }
  std::string OperatingSystem() const override { return operatingSystem_; }
  std::optional<std::string> RegionCode() const override { return regionCode_; }
  bool IsPackageInstalled(std::string_view packageName) const override;
  // Only counted: Reachability keeps its value until the test calls SetReachability.
  void RequestNetworkOn() override { ++networkOnRequests_; }
  engine::NetworkReachability Reachability() const override { return reachability_; }

  void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
  void SetOperatingSystem(std::string system) { operatingSystem_ = std::move(system); }
  void SetRegionCode(std::optional<std::string> region) { regionCode_ = std::move(region); }
  // Replaces the whole set. The transparent std::less<> lets IsPackageInstalled look up a
  // string_view without building a string.
  void SetInstalledPackages(std::set<std::string, std::less<>> packages) {
    installedPackages_ = std::move(packages);
  }
  void SetReachability(engine::NetworkReachability reachability) { reachability_ = reachability; }

  int NetworkOnRequests() const { return networkOnRequests_; }
  // Durations of the first vibrations started, in order, and how many started.
  const std::vector<int>& Vibrations() const { return vibrations_; }
  int VibrationCount() const { return vibrationCount_; }
  const std::vector<std::string>& PackageQueries() const { return packageQueries_; }

 protected:
  void StartVibration(int milliseconds) override {
    ++vibrationCount_;
    // The count above goes on past the cap: after 300 vibrations the list holds the first 256 and
    // VibrationCount returns 300.
    if (vibrations_.size() < kRecordedVibrations) vibrations_.push_back(milliseconds);
  }

 private:
  std::string deviceModel_ = "Headless Device";
  std::string operatingSystem_ = "Headless OS";
  std::optional<std::string> regionCode_ = "US";
  std::set<std::string, std::less<>> installedPackages_;
  engine::NetworkReachability reachability_ =
      engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  int networkOnRequests_ = 0;
  std::vector<int> vibrations_;
  int vibrationCount_ = 0;
  // Mutable because the const IsPackageInstalled appends to it.
  mutable std::vector<std::string> packageQueries_;
};

}  // namespace backend::headless
