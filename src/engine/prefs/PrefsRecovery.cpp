/*
 * Opens the SQLite store and, when the file is damaged, rebuilds it in a fixed order: read the
 * rows that still can be read, rename the file with its companions, open a new file at the freed
 * path, import the rows. Salvaging comes first because it reads from the original path. Where no
 * file store can be had, InMemory logs the reason and supplies a store, so the caller gets one on
 * each path.
 */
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
#include <utility>
#include <vector>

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

// A path that cannot be examined, for example for lack of permission, has a type other than
// not_found and so counts as existing.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  // A dangling link still takes the name.
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

// Appends to the file name itself; operator/ would make the suffix a child of the path.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// Renames without ever replacing an existing target; EEXIST when it exists.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean the no-replace flag is unsupported; any other is a real failure and
  // goes to the caller.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // This file system cannot refuse a replacement itself; check first.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// An empty path means the move did not succeed, and error then says why.
struct Aside {
  std::filesystem::path path;
  std::string error;
};

Aside MoveAside(const std::filesystem::path& path, std::chrono::system_clock::time_point now) {
  const std::filesystem::path base = WithSuffix(path, ".damaged-" + Timestamp(now));
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    const std::filesystem::path target =
        attempt == 1 ? base : WithSuffix(base, "-" + std::to_string(attempt));
    // A name is also skipped when only a companion of it exists, since SQLite would take a
    // leftover "-wal" for part of the moved database.
    bool taken = Exists(target);
    for (std::string_view suffix : kCompanionSuffixes) {
      taken = taken || Exists(WithSuffix(target, suffix));
    }
    if (taken) continue;
    if (const int error = RenameNoReplace(path, target); error != 0) {
      // The name was taken between the check and the rename, so the next one is tried.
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

std::unique_ptr<PrefsStore> InMemory(const std::filesystem::path& path, std::string_view why,
                                     const std::vector<std::pair<std::string, PrefsValue>>& values = {}) {
  Log::Error("Preferences at " + path.string() + " " + std::string(why) +
             "; preferences are kept in memory and will not be saved this run");
  auto store = std::make_unique<MemoryPrefsStore>();
  for (const auto& [key, value] : values) store->Set(key, value);
  return store;
}

// At most a screenful of names, so a table of broken rows cannot flood the log.
std::string Listed(const std::vector<std::string>& names) {
  constexpr std::size_t kShown = 20;
  std::string text;
  // With 25 names this lists 20 and then adds "and 5 more".
  for (std::size_t i = 0; i < names.size() && i < kShown; ++i) text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
  return text;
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
  // Only damage allows the file to be moved. A locked or read-only file may hold perfectly good
  // preferences, so it stays in place and the run uses memory.
  if (opened.failure != SqlitePrefsStore::Failure::Damaged) {
    return InMemory(path, "could not be opened (" + opened.reason + ")");
  }

  // One bad row must not cost the player every other value.
  SqlitePrefsStore::Salvage salvage = SqlitePrefsStore::SalvageRows(path);
  // Both the failed open and the salvage have closed their connections by now, so no handle of
  // this function's stores follows the renamed file.
  const Aside aside = MoveAside(path, now);
  if (aside.path.empty()) {
    return InMemory(path, "are damaged (" + opened.reason + ") and could not be moved aside (" +
                              aside.error + "); the file is left as it is");
  }
  std::string line = "Preferences at " + path.string() + " are damaged (" + opened.reason + "); moved them to " +
                     aside.path.string();
  if (salvage.values.empty()) {
    line += " and starting with empty preferences";
  } else {
    line += " and kept their " + std::to_string(salvage.values.size()) + " readable values";
  }
  if (!salvage.dropped.empty()) line += "; rows dropped: " + Listed(salvage.dropped);
  // When nothing was salvaged the line already says the preferences start empty, so the reason is
  // added only to a partial result.
  if (!salvage.stoppedBecause.empty() && !salvage.values.empty()) {
    line += "; the rest could not be read (" + salvage.stoppedBecause + ")";
  }
  Log::Error(line);

  SqlitePrefsStore::OpenResult fresh = SqlitePrefsStore::Open(path);
  if (!fresh.store) {
    // The salvaged values go along, so the player still has them for this run.
    return InMemory(path, "could not be created after moving the damaged file aside (" + fresh.reason + ")",
                    salvage.values);
  }
  // Import fills the cache and writes all values in one transaction; if that fails they can still
  // be read, and stay pending for the next save.
  fresh.store->Import(salvage.values);
  return std::move(fresh.store);
}

}  // namespace engine
