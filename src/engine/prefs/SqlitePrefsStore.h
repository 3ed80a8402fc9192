#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Keeps the preferences in an SQLite file, one row per key, each write in its
// own fully synced transaction so it survives a crash or power cut once the
// call returns; reads come from a copy loaded at open.
class SqlitePrefsStore final : public PrefsStore {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  enum class Failure {
    None,
    // The file exists but is not a readable preferences store (not a
    // database, corrupted, another schema, unreadable rows). It is left as
    // it was found.
    Damaged,
    // The file could not be opened or created at all (missing or read-only
    // folder, read-only or locked file, I/O error); nothing says it is bad.
    Unavailable,
  };

  struct OpenResult {
    std::unique_ptr<SqlitePrefsStore> store;  // null on failure
    Failure failure = Failure::None;
    std::string reason;
    // SQLite's result code of the failure (0 when none, or not SQLite's).
    int code = 0;
  };

  // What could be read out of a damaged store: every row of the right type,
  // and the keys (or row numbers) of the rows that were not.
  struct Salvage {
    std::vector<std::pair<std::string, PrefsValue>> values;
    std::vector<std::string> dropped;
    // Why reading stopped before the end of the table; empty when it did not.
    std::string stoppedBecause;
  };

  // Opens the store at the path, creating an empty one when the file is
  // absent or empty. The path is a plain file name (no SQLite URI) and its
  // folder must exist. While another process holds the file (two copies of
  // the game starting together), the open is tried again for a few seconds.
  static OpenResult Open(const std::filesystem::path& path);
  // Reads, without changing it, every readable row of the store at path.
  static Salvage SalvageRows(const std::filesystem::path& path);
  // Whether the file starts as an SQLite database does (an empty file does not).
  static bool LooksLikeDatabase(const std::filesystem::path& path);

  // $XDG_DATA_HOME/<folder>/prefs.sqlite3, else
  // ~/.local/share/<folder>/prefs.sqlite3, the folder being the application's
  // own; creates the folder (a failure is logged and opening will fail later).
  // Empty when no home folder is known.
  static std::filesystem::path DefaultPath(std::string_view applicationFolder);

  SqlitePrefsStore(PassKey, std::filesystem::path path);
  // Saves what is still unsaved; what still fails is logged with its keys.
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  const PrefsValue* Find(std::string_view key) const override;
  // A write that cannot be saved (disk full, file gone read-only) is logged
  // once, kept in memory, and saved again with the next write that succeeds.
  void Set(std::string_view key, PrefsValue value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::size_t Count() const override;
  bool Flush() override;
  // Writes every value in one transaction (as a recovery does).
  void Import(const std::vector<std::pair<std::string, PrefsValue>>& values);

  const std::filesystem::path& Path() const { return path_; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  static OpenResult OpenOnce(const std::filesystem::path& path);
  OpenResult Load();
  // One write at open, so a file that cannot be written is known from the
  // start rather than at the first lost write.
  void ProbeWrite();
  // Writes the key's current value (or its absence; no key after DeleteAll)
  // together with every change an earlier failed write left unsaved, in one
  // transaction.
  void Save(std::optional<std::string_view> key);
  bool WriteKey(std::string_view key);
  bool Step(sqlite3_stmt* statement);
  bool Pending(std::string_view key) const;

  std::filesystem::path path_;
  // Declared before the statements so they are finalised first.
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;

  MemoryPrefsStore cache_;
  std::set<std::string, std::less<>> unsavedKeys_;
  bool unsavedDeleteAll_ = false;
  bool failing_ = false;
};

}  // namespace engine
