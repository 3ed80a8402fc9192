#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backend::desktop {

// Gives back the resident pages of code and read-only data the process has
// mapped from files but no longer runs, once the frames after a scene load
// have compiled what the scene draws with. On a machine without a GPU most of
// them are the software driver's shader compiler: tens of MiB touched while
// programs and their state variants compile, then idle. The pages stay in the
// system's disk cache, so whatever is run again comes back as a minor fault
// without reading the disk. Only private mappings that cannot be written and
// hold no page of their own (no copy-on-write copy, nothing swapped) are let
// go: dropping a relocated or written page would lose its contents.
class ResidentTrim {
 public:
  // Frames after the first frame, each scene load and each program build
  // before the trim: the driver's variants for what the scene draws are
  // compiled by then.
  static constexpr int kWarmupFrames = 120;

  // One mapping as /proc/self/smaps describes it; sizes in KiB.
  struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::string permissions;
    std::uint64_t inode = 0;
    std::string path;
    std::uint64_t residentKiB = 0;
    std::uint64_t anonymousKiB = 0;
    std::uint64_t swapKiB = 0;
    std::uint64_t lockedKiB = 0;
  };
  struct Released {
    int mappings = 0;
    int files = 0;
    std::uint64_t kib = 0;
  };

  // The mappings of an smaps text; a mapping missing its header fields is skipped.
  static std::vector<Mapping> ParseMappings(std::string_view smaps);
  // Whether dropping the mapping's resident pages loses nothing: a private,
  // unwritable mapping of a regular file that still exists, with resident
  // pages, none of them its own, none swapped and none locked.
  static bool CanRelease(const Mapping& mapping);
  // Drops the resident pages of every such mapping of this process and logs
  // one line saying how much went.
  static Released ReleaseIdleFileMappings();

  // The runner calls this after each frame; it trims once kWarmupFrames
  // frames have passed without a scene load or a program build.
  void AfterFrame();
  // Trims done by AfterFrame so far.
  int Trims() const { return trims_; }

 private:
  std::uint64_t loadsSeen_ = 0;
  std::uint64_t buildsSeen_ = 0;
  int framesSinceLoad_ = 0;
  bool pending_ = true;
  int trims_ = 0;
};

}  // namespace backend::desktop
