/*
 * Resolves each folder from an environment variable first and from the home folder second.
 */
#include "engine/platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

std::filesystem::path FromVariable(const char* name, const char* underHome) {
  if (const char* value = std::getenv(name); value && value[0] == '/') return value;
  const std::filesystem::path home = UserFolders::Home();
  // An empty home is passed on as it is; appending to it would give a relative path under the
  // working directory.
  return home.empty() ? home : home / underHome;
}

}  // namespace

std::filesystem::path UserFolders::Home() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  // A user without an entry also returns 0, with found null. The strings live in buffer, so the
  // path is copied out before returning.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

std::filesystem::path UserFolders::DataHome() { return FromVariable("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path UserFolders::CacheHome() { return FromVariable("XDG_CACHE_HOME", ".cache"); }

}  // namespace engine
