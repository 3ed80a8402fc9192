#pragma once

#include <string>

namespace support {

// The match scene on a copy of stage 1 whose fish flock areas hold a given
// multiple of its fish: the crowded stage the match benchmark and the
// first-match test play on.
class CrowdedMatch {
 public:
  static constexpr const char* kSceneName = "match-crowded";

  // Registers the scene under kSceneName; loading it builds the match world,
  // the crowded stage in the registry's first place and the match driver.
  static void Register(int fishFactor);
  // Why the last load made no match driver; empty when it made one.
  static const std::string& Error();
};

}  // namespace support
