#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UserFolders.h"

namespace engine {
namespace {

using Failure = SqlitePrefsStore::Failure;
using OpenResult = SqlitePrefsStore::OpenResult;

constexpr int kSchemaVersion = 1;
// Long enough to ride out another copy of the game finishing a write, short
// enough not to freeze a frame for long when that copy holds the file.
constexpr int kBusyTimeoutMs = 500;

// The row's `type` column; also the index of the kind in PrefsValue.
enum ValueType : int { kIntType = 0, kFloatType = 1, kStringType = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<kIntType, PrefsValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloatType, PrefsValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kStringType, PrefsValue>, std::string>);

// `value` has no declared type, so SQLite keeps each value in the storage
// class it was bound with (no affinity conversions).
std::string CreateSchemaSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS prefs ("
         "key TEXT PRIMARY KEY NOT NULL, "
         "type INTEGER NOT NULL, "
         "value);"
         "PRAGMA user_version = " +
         std::to_string(kSchemaVersion) +
         ";"
         "COMMIT;";
}

Failure FailureOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Failure::Damaged;
    default:
      return Failure::Unavailable;
  }
}

OpenResult Failed(Failure failure, std::string reason, int code = 0) {
  return OpenResult{nullptr, failure, std::move(reason), code};
}

bool IsBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// How long an open waits for another copy of the game to finish setting the
// file up, in all, and between its attempts.
constexpr auto kOpenPatience = std::chrono::seconds(5);
constexpr auto kOpenRetryPause = std::chrono::milliseconds(25);

// Why a -wal or -shm file beside the store would stop SQLite writing it;
// empty when neither stands in the way.
std::string CompanionProblem(const std::filesystem::path& path) {
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = path;
    companion += suffix;
    struct stat info {};
    if (::lstat(companion.c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode)) return "its " + std::string(suffix) + " file " + companion.string() + " is not a file";
    if (::access(companion.c_str(), R_OK | W_OK) != 0) {
      return "its " + std::string(suffix) + " file " + companion.string() + " cannot be written (" +
             std::strerror(errno) + ")";
    }
  }
  return {};
}

std::string Keys(const std::set<std::string, std::less<>>& keys) {
  std::string text;
  for (const std::string& key : keys) text += (text.empty() ? "" : ", ") + Log::Quoted(key);
  return text;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

// Null when the row does not hold a value this store could have written.
std::optional<PrefsValue> ReadValue(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
  const int valueKind = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int64(row, 1)) {
    case kIntType: {
      if (valueKind != SQLITE_INTEGER) return std::nullopt;
      const std::int64_t value = sqlite3_column_int64(row, 2);
      if (value < std::numeric_limits<std::int32_t>::min() ||
          value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return PrefsValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(value));
    }
    case kFloatType: {
      // SQLite stores a NaN as NULL.
      if (valueKind == SQLITE_NULL) {
        return PrefsValue(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN());
      }
      if (valueKind != SQLITE_FLOAT && valueKind != SQLITE_INTEGER) return std::nullopt;
      const double value = sqlite3_column_double(row, 2);
      // Converting a finite double beyond the float range is undefined.
      if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX)) {
        return std::nullopt;
      }
      return PrefsValue(std::in_place_type<float>, static_cast<float>(value));
    }
    case kStringType:
      if (valueKind != SQLITE_TEXT) return std::nullopt;
      return PrefsValue(std::in_place_type<std::string>, ColumnText(row, 2));
    default:
      return std::nullopt;
  }
}

}  // namespace

void SqlitePrefsStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePrefsStore::SqlitePrefsStore(PassKey, std::filesystem::path path) : path_(std::move(path)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (!db_ || Flush()) return;
  std::string lost = Keys(unsavedKeys_);
  if (unsavedDeleteAll_) lost = "the removal of every key" + (lost.empty() ? "" : ", then " + lost);
  Log::Error("Preferences closed with changes that could not be saved to " + path_.string() +
             "; lost: " + lost);
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const std::filesystem::path& path) {
  const auto deadline = std::chrono::steady_clock::now() + kOpenPatience;
  for (;;) {
    OpenResult result = OpenOnce(path);
    // Another copy setting the file up holds it only for a moment.
    if (result.store || !IsBusy(result.code) || std::chrono::steady_clock::now() >= deadline) return result;
    std::this_thread::sleep_for(kOpenRetryPause);
  }
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::OpenOnce(const std::filesystem::path& path) {
  if (path.empty()) return Failed(Failure::Unavailable, "no file name given");
  auto store = std::make_unique<SqlitePrefsStore>(PassKey{}, path);
  sqlite3* raw = nullptr;
  // Without SQLITE_OPEN_URI a name such as "file:x?mode=ro" is only a file name.
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
  store->db_.reset(raw);
  if (rc != SQLITE_OK) {
    return Failed(FailureOf(rc), raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), rc);
  }
  OpenResult result = store->Load();
  if (result.failure == Failure::None) {
    store->ProbeWrite();
    result.store = std::move(store);
  } else if (const std::string problem = CompanionProblem(path); !problem.empty()) {
    result.reason += "; " + problem;
  }
  return result;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Load() {
  sqlite3* db = db_.get();
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not checkpoint a
  // write-ahead log into it: a damaged file is moved aside as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The file comes from disk, so its schema is not trusted to run code.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

  if (sqlite3_db_readonly(db, "main") == 1) {
    return Failed(Failure::Unavailable, "the file is read-only");
  }

  auto fail = [db](int rc) { return Failed(FailureOf(rc), sqlite3_errmsg(db), rc); };
  auto damaged = [](std::string reason) { return Failed(Failure::Damaged, std::move(reason)); };
  Statement query;
  auto prepare = [&](const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    query.reset(raw);
    return rc;
  };

  // The version and the tables are read in one snapshot: another copy of the
  // game setting up a new file may commit between two separate reads, which
  // would look like tables without a version, a damaged file.
  int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Reading the header is the first access, so a file that is not a
  // database fails here.
  rc = prepare("PRAGMA user_version");
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(query.get());
  if (rc != SQLITE_ROW) return fail(rc);
  const std::int64_t version = sqlite3_column_int64(query.get(), 0);

  std::vector<std::string> schema;
  rc = prepare("SELECT type || ' ' || name FROM sqlite_schema ORDER BY 1");
  if (rc != SQLITE_OK) return fail(rc);
  while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
    schema.emplace_back(ColumnText(query.get(), 0));
  }
  if (rc != SQLITE_DONE) return fail(rc);
  query.reset();
  rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  const bool fresh = schema.empty() && version == 0;

  if (!fresh) {
    // Reading the rows never visits the key index; checking every page
    // finds damage there before a later write trips over it.
    rc = prepare("PRAGMA quick_check");
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(query.get());
    if (rc != SQLITE_ROW) return fail(rc);
    if (ColumnText(query.get(), 0) != "ok") {
      return damaged("integrity check failed: " + std::string(ColumnText(query.get(), 0)));
    }
    if (version != kSchemaVersion) {
      return damaged("unknown format version " + std::to_string(version));
    }
    const std::vector<std::string> expectedSchema = {"index sqlite_autoindex_prefs_1",
                                                     "table prefs"};
    if (schema != expectedSchema) return damaged("unexpected tables");

    rc = prepare("SELECT name || ':' || type || ':' || pk FROM pragma_table_info('prefs')");
    if (rc != SQLITE_OK) return fail(rc);
    std::vector<std::string> columns;
    while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
      columns.emplace_back(ColumnText(query.get(), 0));
    }
    if (rc != SQLITE_DONE) return fail(rc);
    const std::vector<std::string> expectedColumns = {"key:TEXT:1", "type:INTEGER:0", "value::0"};
    if (columns != expectedColumns) return damaged("unexpected columns in table prefs");

    rc = prepare("SELECT key, type, value FROM prefs");
    if (rc != SQLITE_OK) return fail(rc);
    int rowNumber = 0;
    while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
      ++rowNumber;
      std::optional<PrefsValue> value = ReadValue(query.get());
      if (sqlite3_column_type(query.get(), 0) != SQLITE_TEXT || !value) {
        return damaged("unreadable row " + std::to_string(rowNumber) + " in table prefs");
      }
      cache_.Set(ColumnText(query.get(), 0), std::move(*value));
    }
    if (rc != SQLITE_DONE) return fail(rc);
  }
  query.reset();

  rc = prepare("PRAGMA journal_mode = WAL");
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(query.get());
  if (rc != SQLITE_ROW) return fail(rc);
  if (const std::string_view mode = ColumnText(query.get(), 0); mode != "wal" && mode != "memory") {
    // Still safe with FULL syncs in the rollback journal, only slower.
    Log::Warning("Preferences at " + path_.string() + " use journal mode " + std::string(mode) +
                 " instead of WAL");
  }
  query.reset();
  // FULL syncs the log on every commit, so a write survives a power cut once
  // the call returns; NORMAL would only survive a crash of the game.
  rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  if (fresh) {
    rc = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      OpenResult result = fail(rc);
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return result;
    }
  }

  struct Prepared {
    Statement* statement;
    const char* sql;
  };
  const Prepared statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const Prepared& p : statements) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    p.statement->reset(raw);
    if (rc != SQLITE_OK) return fail(rc);
  }

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult{};
}

std::filesystem::path SqlitePrefsStore::DefaultPath(std::string_view applicationFolder) {
  const std::filesystem::path base = UserFolders::DataHome();
  if (base.empty()) {
    Log::Error("No home folder is known, so the preferences have no place on disk");
    return {};
  }
  const std::filesystem::path folder = base / applicationFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("Could not create the preferences folder " + folder.string() + ": " +
               error.message());
  }
  return folder / "prefs.sqlite3";
}

void SqlitePrefsStore::ProbeWrite() {
  const std::string sql = "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
  const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return;
  const std::string reason = sqlite3_errmsg(db_.get());
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  // A copy of the game writing at this moment is no fault of the file.
  if (IsBusy(rc)) return;
  failing_ = true;
  const std::string problem = CompanionProblem(path_);
  Log::Error("Preferences at " + path_.string() + " cannot be written (" + reason +
             (problem.empty() ? std::string() : "; " + problem) +
             "); they are read from it, and changes are kept for this run and saved as soon as a write succeeds");
}

bool SqlitePrefsStore::LooksLikeDatabase(const std::filesystem::path& path) {
  static constexpr char kHeader[] = "SQLite format 3";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char start[sizeof kHeader] = {};
  const std::size_t read = std::fread(start, 1, sizeof start, file);
  std::fclose(file);
  return read == sizeof start && std::equal(start, start + sizeof start, kHeader);
}

SqlitePrefsStore::Salvage SqlitePrefsStore::SalvageRows(const std::filesystem::path& path) {
  Salvage salvage;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
  if (rc != SQLITE_OK) {
    salvage.stoppedBecause = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return salvage;
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(raw, "SELECT key, type, value FROM prefs", -1, &query, nullptr) != SQLITE_OK) {
    salvage.stoppedBecause = sqlite3_errmsg(raw);
    sqlite3_finalize(query);
    return salvage;
  }
  Statement rows(query);
  std::set<std::string, std::less<>> seen;
  int rowNumber = 0;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(query)) == SQLITE_ROW) {
    ++rowNumber;
    const bool textKey = sqlite3_column_type(query, 0) == SQLITE_TEXT;
    const std::string key(textKey ? ColumnText(query, 0) : std::string_view());
    std::optional<PrefsValue> value = ReadValue(query);
    if (!textKey || !value || !seen.insert(key).second) {
      salvage.dropped.push_back(textKey ? Log::Quoted(key) : "row " + std::to_string(rowNumber));
      continue;
    }
    salvage.values.emplace_back(key, std::move(*value));
  }
  if (step != SQLITE_DONE) salvage.stoppedBecause = sqlite3_errmsg(raw);
  return salvage;
}

void SqlitePrefsStore::Import(const std::vector<std::pair<std::string, PrefsValue>>& values) {
  for (const auto& [key, value] : values) {
    cache_.Set(key, value);
    unsavedKeys_.insert(key);
  }
  Save(std::nullopt);
}

bool SqlitePrefsStore::Flush() {
  if (unsavedKeys_.empty() && !unsavedDeleteAll_) return true;
  Save(std::nullopt);
  return unsavedKeys_.empty() && !unsavedDeleteAll_;
}

const PrefsValue* SqlitePrefsStore::Find(std::string_view key) const { return cache_.Find(key); }

std::size_t SqlitePrefsStore::Count() const { return cache_.Count(); }

bool SqlitePrefsStore::Pending(std::string_view key) const {
  return unsavedDeleteAll_ || unsavedKeys_.find(key) != unsavedKeys_.end();
}

void SqlitePrefsStore::Set(std::string_view key, PrefsValue value) {
  // Rewriting what the file already holds would only cost a sync.
  if (const PrefsValue* current = cache_.Find(key); current && *current == value && !Pending(key)) {
    return;
  }
  cache_.Set(key, std::move(value));
  Save(key);
}

void SqlitePrefsStore::Delete(std::string_view key) {
  if (!cache_.Find(key) && !Pending(key)) return;
  cache_.Delete(key);
  Save(key);
}

void SqlitePrefsStore::DeleteAll() {
  if (cache_.Count() == 0 && !unsavedDeleteAll_ && unsavedKeys_.empty()) return;
  cache_.DeleteAll();
  unsavedKeys_.clear();
  unsavedDeleteAll_ = true;
  Save(std::nullopt);
}

bool SqlitePrefsStore::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePrefsStore::WriteKey(std::string_view key) {
  const PrefsValue* value = cache_.Find(key);
  sqlite3_stmt* statement = value ? upsert_.get() : delete_.get();
  if (sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) !=
      SQLITE_OK) {
    return false;
  }
  if (value) {
    int rc = sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
    if (rc != SQLITE_OK) return false;
    if (const auto* i = std::get_if<std::int32_t>(value)) {
      rc = sqlite3_bind_int(statement, 3, *i);
    } else if (const auto* f = std::get_if<float>(value)) {
      rc = sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    } else {
      const auto& s = std::get<std::string>(*value);
      rc = sqlite3_bind_text64(statement, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) return false;
  }
  return Step(statement);
}

void SqlitePrefsStore::Save(std::optional<std::string_view> key) {
  bool ok = Step(begin_.get());
  if (ok && unsavedDeleteAll_) ok = Step(deleteAll_.get());
  for (auto it = unsavedKeys_.begin(); ok && it != unsavedKeys_.end(); ++it) ok = WriteKey(*it);
  if (ok && key) ok = WriteKey(*key);
  if (ok) ok = Step(commit_.get());
  if (ok) {
    unsavedKeys_.clear();
    unsavedDeleteAll_ = false;
    if (failing_) {
      failing_ = false;
      Log::Info("Preferences are saved again to " + path_.string());
    }
    return;
  }
  const std::string reason = sqlite3_errmsg(db_.get());
  if (!sqlite3_get_autocommit(db_.get())) Step(rollback_.get());
  if (key && unsavedKeys_.find(*key) == unsavedKeys_.end()) unsavedKeys_.emplace(*key);
  // Logged once per outage: a full disk would otherwise log every write.
  if (!failing_) {
    failing_ = true;
    Log::Error("Could not save the preferences to " + path_.string() + " (" + reason +
               "); changes are kept for this run and saved with the next write that succeeds, on save or at close");
  }
}

}  // namespace engine
