#include "engine/prefs/PrefsRecovery.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {
namespace {

// SQLite keeps these beside the database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMaxAsideAttempts = 1000;

std::string Timestamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  const std::size_t size = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text, size);
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  // A dangling link still takes the name.
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// Renames without ever replacing an existing target; EEXIST when it exists.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // This file system cannot refuse a replacement itself; check first.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

struct Aside {
  std::filesystem::path path;
  std::string error;
};

Aside MoveAside(const std::filesystem::path& path, std::chrono::system_clock::time_point now) {
  const std::filesystem::path base = WithSuffix(path, ".damaged-" + Timestamp(now));
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    const std::filesystem::path target =
        attempt == 1 ? base : WithSuffix(base, "-" + std::to_string(attempt));
    bool taken = Exists(target);
    for (std::string_view suffix : kCompanionSuffixes) {
      taken = taken || Exists(WithSuffix(target, suffix));
    }
    if (taken) continue;
    if (const int error = RenameNoReplace(path, target); error != 0) {
      if (error == EEXIST) continue;
      return {{}, std::strerror(error)};
    }
    for (std::string_view suffix : kCompanionSuffixes) {
      const std::filesystem::path companion = WithSuffix(path, suffix);
      if (!Exists(companion)) continue;
      if (const int error = RenameNoReplace(companion, WithSuffix(target, suffix)); error != 0) {
        // A log left beside a new database could be replayed into it.
        return {{}, "moved the file to " + target.string() + " but not its " +
                        std::string(suffix) + " file: " + std::strerror(error)};
      }
    }
    return {target, {}};
  }
  return {{}, "every name for the moved file is taken"};
}

std::unique_ptr<PrefsStore> InMemory(const std::filesystem::path& path, std::string_view why) {
  Log::Error("Preferences at " + path.string() + " " + std::string(why) +
             "; preferences are kept in memory and will not be saved this run");
  return std::make_unique<MemoryPrefsStore>();
}

}  // namespace

std::unique_ptr<PrefsStore> OpenPrefsStoreOrRecover(const std::filesystem::path& path,
                                                    std::chrono::system_clock::time_point now) {
  if (path == ":memory:") {
    Log::Info("Preferences are kept in memory for this run");
    return std::make_unique<MemoryPrefsStore>();
  }
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(path);
  if (opened.store) return std::move(opened.store);
  if (opened.failure != SqlitePrefsStore::Failure::Damaged) {
    return InMemory(path, "could not be opened (" + opened.reason + ")");
  }

  const Aside aside = MoveAside(path, now);
  if (aside.path.empty()) {
    return InMemory(path, "are damaged (" + opened.reason + ") and could not be moved aside (" +
                              aside.error + "); the file is left as it is");
  }
  Log::Error("Preferences at " + path.string() + " are damaged (" + opened.reason +
             "); moved them to " + aside.path.string() + " and starting with empty preferences");

  SqlitePrefsStore::OpenResult fresh = SqlitePrefsStore::Open(path);
  if (fresh.store) return std::move(fresh.store);
  return InMemory(path, "could not be created after moving the damaged file aside (" +
                            fresh.reason + ")");
}

}  // namespace engine
