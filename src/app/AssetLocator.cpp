/*
 * Chooses the asset folder in two stages: FindForThisProcess collects the inputs from the running
 * process, and Find picks among them. Find asks about folders only through the callback it is
 * given, so its choice can be exercised without a real file system.
 */
#include "app/AssetLocator.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

std::filesystem::path AssetLocator::Find(const Inputs& inputs,
                                         const std::function<bool(const std::filesystem::path&)>& isFolder) {
  if (!inputs.environment.empty()) {
    const std::filesystem::path named = inputs.environment;
    if (isFolder(named)) return named;
    engine::Log::Error(std::string(kEnvironmentVariable) + " names no folder: \"" + inputs.environment +
                       "\"; looking beside the program");
  }
  if (!inputs.executable.empty()) {
    const std::filesystem::path bin = inputs.executable.parent_path();
    // For /usr/bin/seafeast this tries /usr/share/seafeast/assets, then /usr/bin/assets.
    for (const std::filesystem::path& candidate :
         {(bin.parent_path() / kInstalledFolder).lexically_normal(), bin / "assets"}) {
      if (isFolder(candidate)) return candidate;
    }
  }
  // Returned without asking isFolder, so a caller can receive a path that does not exist.
  return inputs.developmentRoot;
}

std::filesystem::path AssetLocator::FindForThisProcess() {
  Inputs inputs;
  if (const char* value = std::getenv(kEnvironmentVariable)) inputs.environment = value;
  std::error_code error;
  inputs.executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty path makes Find skip the candidates beside the program.
  if (error) inputs.executable.clear();
  // Before anything changes it, the resources' root is the build's default.
  inputs.developmentRoot = engine::Resources::Root();
  return Find(inputs, [](const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
  });
}
