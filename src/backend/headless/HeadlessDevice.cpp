/*
 * Answers package queries from the set the test supplies and records each one, found or not.
 */
#include "backend/headless/HeadlessDevice.h"

namespace backend::headless {

bool HeadlessDevice::IsPackageInstalled(std::string_view packageName) const {
  packageQueries_.emplace_back(packageName);
  return installedPackages_.find(packageName) != installedPackages_.end();
}

}  // namespace backend::headless
