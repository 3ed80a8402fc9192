/*
 * Reads the process's own memory map, picks the file mappings whose pages the kernel can fetch
 * again, and drops those pages with madvise. AfterFrame decides when: a change in the scene load
 * or program build counter restarts a countdown, and its end runs ReleaseIdleFileMappings once.
 * That call takes the smaps text through ParseMappings, filters the result with CanRelease, and
 * totals what was let go for the log.
 */
#include "backend/desktop/ResidentTrim.h"

#include <sys/mman.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "backend/desktop/GlProgram.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace backend::desktop {
namespace {

// The kernel appends this to the path of a mapping whose file was unlinked.
constexpr std::string_view kDeleted = " (deleted)";

// Lowercase only: smaps prints addresses that way, while its field names start with a capital, so
// "Anonymous:" is not taken for an address.
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Cuts the next token off the front of rest, leaving rest at the separator behind it. At the end
// of the text both come back empty, which ParseHeader reads as a missing field.
std::string_view NextToken(std::string_view& rest) {
  const std::size_t begin = rest.find_first_not_of(" \t");
  if (begin == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(begin);
  const std::size_t end = rest.find_first_of(" \t");
  const std::string_view token = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return token;
}

// True only when the whole text is a number: "12x" and empty text fail.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value, int base) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

// "start-end perms offset device inode [path]"; false for any other line.
bool ParseHeader(std::string_view line, ResidentTrim::Mapping& mapping) {
  if (line.empty() || !IsHex(line.front())) return false;
  std::string_view rest = line;
  const std::string_view range = NextToken(rest);
  const std::size_t dash = range.find('-');
  if (dash == std::string_view::npos) return false;
  const std::string_view permissions = NextToken(rest);
  const std::string_view offset = NextToken(rest);
  const std::string_view device = NextToken(rest);
  const std::string_view inode = NextToken(rest);
  if (permissions.size() != 4 || offset.empty() || device.empty() || inode.empty()) return false;
  // From here a failure can leave mapping half filled, so the caller passes a scratch object and
  // uses it only on success.
  mapping = {};
  if (!ParseNumber(range.substr(0, dash), mapping.start, 16) || !ParseNumber(range.substr(dash + 1), mapping.end, 16) ||
      !ParseNumber(inode, mapping.inode, 10)) {
    return false;
  }
  mapping.permissions = std::string(permissions);
  // The path is the remainder of the line rather than a token, so spaces in file names and the
  // deleted marker survive.
  const std::size_t path = rest.find_first_not_of(" \t");
  if (path != std::string_view::npos) mapping.path = std::string(rest.substr(path));
  return true;
}

// "Name:   123 kB" into the mapping's field of that name, if it keeps one.
void ParseField(std::string_view line, ResidentTrim::Mapping& mapping) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view name = line.substr(0, colon);
  // Names are compared whole, so "SwapPss" does not overwrite the value of "Swap".
  std::uint64_t* field = name == "Rss"         ? &mapping.residentKiB
                         : name == "Anonymous" ? &mapping.anonymousKiB
                         : name == "Swap"      ? &mapping.swapKiB
                         : name == "Locked"    ? &mapping.lockedKiB
                                               : nullptr;
  if (field == nullptr) return;
  std::string_view rest = line.substr(colon + 1);
  std::uint64_t value = 0;
  if (ParseNumber(NextToken(rest), value, 10)) *field = value;
}

double MiB(std::uint64_t kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace

// A header line closes the mapping before it and opens the next; the lines between fill in the
// open one. Field lines before the first header are ignored, and the last mapping is pushed after
// the loop because no header follows it.
std::vector<ResidentTrim::Mapping> ResidentTrim::ParseMappings(std::string_view smaps) {
  std::vector<Mapping> mappings;
  Mapping current;
  bool open = false;
  while (!smaps.empty()) {
    const std::size_t newline = smaps.find('\n');
    const std::string_view line = smaps.substr(0, newline);
    smaps.remove_prefix(newline == std::string_view::npos ? smaps.size() : newline + 1);
    Mapping header;
    if (ParseHeader(line, header)) {
      if (open) mappings.push_back(std::move(current));
      current = std::move(header);
      open = true;
    } else if (open) {
      ParseField(line, current);
    }
  }
  if (open) mappings.push_back(std::move(current));
  return mappings;
}

bool ResidentTrim::CanRelease(const Mapping& mapping) {
  const std::string_view permissions = mapping.permissions;
  const std::string_view path = mapping.path;
  // "r-xp" and "r--p" pass; "rw-p" fails as writable and "r--s" as shared.
  if (permissions.size() != 4 || permissions[0] != 'r' || permissions[1] != '-' || permissions[3] != 'p') return false;
  // Devices, and files gone from the disk (memfd among them), have no page cache to come back from.
  if (mapping.inode == 0 || path.empty() || path.front() != '/' || path.starts_with("/dev/") ||
      path.ends_with(kDeleted)) {
    return false;
  }
  return mapping.end > mapping.start && mapping.residentKiB > 0 && mapping.anonymousKiB == 0 &&
         mapping.swapKiB == 0 && mapping.lockedKiB == 0;
}

ResidentTrim::Released ResidentTrim::ReleaseIdleFileMappings() {
  Released released;
  std::ifstream file("/proc/self/smaps");
  if (!file) return released;
  const std::string smaps{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The views point into mappings, which must stay unchanged while the set is used. A library
  // mapped in three parts counts as three mappings but one file.
  std::set<std::string_view> files;
  const std::vector<Mapping> mappings = ParseMappings(smaps);
  for (const Mapping& mapping : mappings) {
    if (!CanRelease(mapping)) continue;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the kernel's own address of the mapping.
    void* start = reinterpret_cast<void*>(mapping.start);
    // A mapping the kernel refuses is skipped and left out of the totals. The size added below is
    // the resident size read before the drop.
    if (madvise(start, mapping.end - mapping.start, MADV_DONTNEED) != 0) continue;
    ++released.mappings;
    released.kib += mapping.residentKiB;
    files.insert(mapping.path);
  }
  released.files = static_cast<int>(files.size());
  char line[160];
  std::snprintf(line, sizeof line,
                "Desktop: let go of %.1f MiB of idle code and read-only data mapped from %d files "
                "(they stay in the disk cache)",
                MiB(released.kib), released.files);
  engine::Log::Info(line);
  return released;
}

// Compares counters instead of being told of loads, so several loads within one frame cause one
// restart. As pending_ starts true, the first trim comes even if neither counter ever moves.
void ResidentTrim::AfterFrame() {
  const std::uint64_t loads = engine::SceneManager::LoadCount();
  const std::uint64_t builds = GlProgram::BuildCount();
  if (loads != loadsSeen_ || builds != buildsSeen_) {
    loadsSeen_ = loads;
    buildsSeen_ = builds;
    framesSinceLoad_ = 0;
    pending_ = true;
  }
  // The frame that saw the change counts as 1, so calls 1 to 119 return here and the 120th trims.
  // Clearing pending_ then stops further trims until a counter changes again.
  if (!pending_ || ++framesSinceLoad_ < kWarmupFrames) return;
  pending_ = false;
  ++trims_;
  ReleaseIdleFileMappings();
}

}  // namespace backend::desktop
