#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Finds the program's assets: the folder SEAFEAST_ASSETS names, else an
// install tree beside the program, else the source tree it was built from.
class AssetLocator {
 public:
  static constexpr const char* kEnvironmentVariable = "SEAFEAST_ASSETS";
  // Below the install prefix, as the install rules lay it out.
  static constexpr const char* kInstalledFolder = "share/seafeast/assets";

  struct Inputs {
    std::string environment;                // empty when unset
    std::filesystem::path executable;       // empty when unknown
    std::filesystem::path developmentRoot;  // the source tree's assets
  };

  // The first candidate that is a folder; the development root when none is.
  // A variable naming no folder is logged and passed over.
  static std::filesystem::path Find(const Inputs& inputs,
                                    const std::function<bool(const std::filesystem::path&)>& isFolder);
  // Find with this process's environment, executable and the build's default.
  static std::filesystem::path FindForThisProcess();
};
