#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// Opens the preferences the game runs on, never failing:
// - ":memory:" gives an in-memory store;
// - a readable store at the path is used as it is (a missing or empty file
//   becomes a new store);
// - a damaged file (not a database, corrupted, another schema, unreadable
//   rows) is renamed to "<path>.damaged-YYYYMMDD-HHMMSS" (local time of
//   `now`, with "-2", "-3", ... added when that name is taken, so nothing
//   moved aside before is overwritten), together with its "-wal", "-shm"
//   and "-journal" files, and every row of it that can still be read with
//   a value of the right kind is copied into a new store at the path; the
//   rows dropped are named in the log;
// - when no store can be opened or created there (read-only folder, locked
//   file, a damaged file that cannot be moved), the file is left untouched
//   and an in-memory store is used for the run.
// Each outcome other than a plain open is logged as an error.
std::unique_ptr<PrefsStore> OpenPrefsStoreOrRecover(
    const std::filesystem::path& path,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace engine
