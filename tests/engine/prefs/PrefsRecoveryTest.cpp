/*
 * Drives OpenPrefsStoreOrRecover through its outcomes. A readable or missing file gives a SQLite
 * store and no log line. A damaged file is moved aside byte for byte, and the rows that can still
 * be read go into a new store at the old path. A place that cannot be used gives a memory store
 * and an error in the log. Two tables supply the damage and the unusable places, while single
 * tests cover name collisions, companion files and the in-memory path.
 */
#include "engine/prefs/PrefsRecovery.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "PrefsTempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

using engine::OpenPrefsStoreOrRecover;
using engine::PrefsStore;
using engine::PrefsValue;
using engine::SqlitePrefsStore;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WithSuffix;
using prefs_test::WriteBytes;

// The time is passed in, so two recoveries in one folder get the same time stamp and the numbered
// names that follow can be tested.
const std::chrono::system_clock::time_point kNow{std::chrono::seconds(1700000000)};

// Naming the type outright keeps the value an int32, with no conversion choosing another kind.
PrefsValue Int(std::int32_t v) { return PrefsValue(std::in_place_type<std::int32_t>, v); }

// Names in the folder of files moved aside (without their -wal/-shm companions).
std::vector<std::string> MovedAside(const std::filesystem::path& folder) {
  // regex_match needs the whole name to fit, so a name ending in "-2" passes and one ending in
  // "-wal" does not.
  static const std::regex kName(R"(prefs\.sqlite3\.damaged-[0-9]{8}-[0-9]{6}(-[0-9]+)?)");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, kName)) names.push_back(name);
  }
  // Folder entries come in no fixed order. After sorting, the name without a number stands before
  // the same name with "-2".
  std::sort(names.begin(), names.end());
  return names;
}

// Writes key0, key1 and so on, each holding 200 copies of one letter picked by i % 26, so key27
// holds 200 times 'b'. The damage test builds the same strings again to compare, so both places
// must change together. The store is closed on return, which lets callers edit the file
// afterwards. A failed ASSERT leaves only this helper, not the test that called it.
void WriteStore(const std::filesystem::path& path, int rows) {
  auto store = SqlitePrefsStore::Open(path).store;
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < rows; ++i) {
    store->Set("key" + std::to_string(i),
               PrefsValue(std::in_place_type<std::string>, std::string(200, 'a' + i % 26)));
  }
}

// Changes a store made by the game with plain SQL, as another program might.
void WriteStoreThenRun(const std::filesystem::path& path, const char* sql) {
  // The store that writes these rows is closed before the plain SQLite connection opens the file.
  // Three rows are enough for the SQL cases, which change key1 at most and expect the other two to
  // survive.
  WriteStore(path, 3);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// damage must leave a file with at least one byte at the path it is given, because the test reads
// that file before the recovery and compares it with the one moved aside.
struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> damage;
  // Values the new store keeps; -1 where it depends on which pages survived.
  int kept = 0;
  // A part of the log line naming the rows dropped; empty when none are named.
  const char* dropped = "";
};

class PrefsRecoveryDamageTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  TempFolder folder_;
  // Built from folder_, which must therefore stay declared before it.
  std::filesystem::path path_ = folder_ / "prefs.sqlite3";
};

TEST_P(PrefsRecoveryDamageTest, MovesTheFileAsideWithItsBytesAndKeepsEveryReadableValue) {
  GetParam().damage(path_);
  const std::string bytes = ReadBytes(path_);
  ASSERT_FALSE(bytes.empty());

  engine::LogCapture log;
  std::unique_ptr<PrefsStore> store = OpenPrefsStoreOrRecover(path_, kNow);

  // The cast tells a new file store from the memory store that is used when a place is unusable.
  const auto* sqlite = dynamic_cast<SqlitePrefsStore*>(store.get());
  ASSERT_NE(sqlite, nullptr);
  EXPECT_EQ(sqlite->Path(), path_);
  if (GetParam().kept >= 0) {
    EXPECT_EQ(store->Count(), static_cast<std::size_t>(GetParam().kept));
  }
  // Taken before "Gold" is added below, since both the log text and the count after reopening are
  // checked against it.
  const std::size_t kept = store->Count();
  // Whatever is kept is exactly what the game wrote.
  for (int i = 0; i < 300; ++i) {
    // 300 covers the largest store the cases write. Keys that were lost or never written give null
    // and are passed over, so this checks the values that were kept, not how many there are.
    const PrefsValue* value = store->Find("key" + std::to_string(i));
    if (value) {
      EXPECT_EQ(*value, PrefsValue(std::in_place_type<std::string>, std::string(200, 'a' + i % 26))) << i;
    }
  }

  const std::vector<std::string> moved = MovedAside(folder_.Path());
  ASSERT_EQ(moved.size(), 1u);
  // The moved file must equal the bytes read before the recovery, so salvaging rows may not alter
  // the original.
  EXPECT_EQ(ReadBytes(folder_ / moved[0]), bytes);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(log.Contains("Preferences at " + path_.string() + " are damaged ("));
  // The wording depends on the count: 0 gives "starting with empty preferences", while 300 gives
  // "kept their 300 readable values".
  EXPECT_TRUE(log.Contains("moved them to " + (folder_ / moved[0]).string() +
                           (kept == 0 ? std::string(" and starting with empty preferences")
                                      : " and kept their " + std::to_string(kept) + " readable values")))
      << log.Lines()[0].text;
  EXPECT_TRUE(log.Contains(GetParam().dropped)) << log.Lines()[0].text;

  // The new store at the old place keeps what the game writes from now on.
  store->Set("Gold", Int(500));
  // Closing the first store makes the reopened one answer from the file. With 2 rows kept, the
  // count must then be 3: those two and "Gold".
  store.reset();
  auto reopened = SqlitePrefsStore::Open(path_).store;
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(reopened->Find("Gold"), nullptr);
  EXPECT_EQ(*reopened->Find("Gold"), Int(500));
  EXPECT_EQ(reopened->Count(), kept + 1);
}

// The cases run from files that are no database at all, through databases with lost or overwritten
// bytes, to intact databases whose tables, version or rows are not what the store accepts. The
// last function turns the case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Damage, PrefsRecoveryDamageTest,
    ::testing::Values(
        DamageCase{"Text",
                   [](const std::filesystem::path& path) {
                     WriteBytes(path, "Gold=500\nName=Player\n");
                   }, 0, ""},
        DamageCase{"BinaryGarbage",
                   [](const std::filesystem::path& path) {
                     std::string bytes(8192, '\0');
                     // Gives a fixed pattern starting 7, 138, 18, so a run can be repeated. A
                     // SQLite file starts with the text "SQLite format 3", which this cannot be
                     // taken for.
                     for (std::size_t i = 0; i < bytes.size(); ++i) {
                       bytes[i] = static_cast<char>((i * 131 + 7) % 251);
                     }
                     WriteBytes(path, bytes);
                   }, 0, ""},
        DamageCase{"TruncatedDatabase",
                   [](const std::filesystem::path& path) {
                     WriteStore(path, 300);
                     // Which rows lie in the half that is left depends on the page layout, so no
                     // exact count is expected.
                     std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
                   }, -1, ""},
        DamageCase{"OnlyTheHeaderLeft",
                   [](const std::filesystem::path& path) {
                     WriteStore(path, 300);
                     // SQLite's file header is 100 bytes long, so not even the first page is
                     // complete.
                     std::filesystem::resize_file(path, 100);
                   }, -1, ""},
        DamageCase{"OverwrittenPages",
                   [](const std::filesystem::path& path) {
                     WriteStore(path, 300);
                     std::string bytes = ReadBytes(path);
                     // Starting at 4096 leaves the file header intact, so the damage lies deeper
                     // in. From there each third byte becomes 'Z', which hits a 200-byte value at
                     // least 66 times; keeping such a value would fail the comparison in the test.
                     for (std::size_t i = 4096; i < bytes.size(); i += 3) bytes[i] = '\x5a';
                     WriteBytes(path, bytes);
                   }, -1, ""},
        DamageCase{"BrokenKeyIndex",
                   [](const std::filesystem::path& path) {
                     // Reading the rows never visits the index, so only a
                     // full check finds this before a write trips over it.
                     WriteStore(path, 300);
                     sqlite3* db = nullptr;
                     sqlite3_open(path.c_str(), &db);
                     sqlite3_stmt* query = nullptr;
                     // sqlite_autoindex_prefs_1 is the index SQLite makes by itself for a unique
                     // or primary key of prefs. Asking for its root page and the page size aims
                     // the damage at it wherever it was placed.
                     sqlite3_prepare_v2(db,
                                        "SELECT rootpage, (SELECT page_size FROM pragma_page_size) "
                                        "FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'",
                                        -1, &query, nullptr);
                     ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
                     const auto page = static_cast<std::size_t>(sqlite3_column_int(query, 0));
                     const auto pageSize = static_cast<std::size_t>(sqlite3_column_int(query, 1));
                     sqlite3_finalize(query);
                     sqlite3_close(db);
                     std::string bytes = ReadBytes(path);
                     // Pages are numbered from 1, so a page starts at (page - 1) * pageSize and
                     // ends at page * pageSize. With 4096-byte pages, page 3 covers bytes 8192 to
                     // 12287. The rows lie in other pages, which is why all 300 are expected back.
                     ASSERT_GE(bytes.size(), page * pageSize);
                     std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * pageSize),
                                 pageSize, '\x5a');
                     WriteBytes(path, bytes);
                   }, 300, ""},
        DamageCase{"OtherProgramsDatabase",
                   [](const std::filesystem::path& path) {
                     sqlite3* db = nullptr;
                     sqlite3_open(path.c_str(), &db);
                     // A sound database, but without a prefs table there is nothing to carry over.
                     sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                  "INSERT INTO scores VALUES ('a', 1);",
                                  nullptr, nullptr, nullptr);
                     sqlite3_close(db);
                   }, 0, ""},
        DamageCase{"ExtraTable",
                   [](const std::filesystem::path& path) {
                     // The three rows are fine, yet a table the store did not make is enough for
                     // the file to be replaced.
                     WriteStoreThenRun(path, "CREATE TABLE extra (x);");
                   }, 3, ""},
        DamageCase{"MissingColumn",
                   [](const std::filesystem::path& path) {
                     // Without the value column no row can be read, so the new store starts empty.
                     WriteStoreThenRun(path, "ALTER TABLE prefs DROP COLUMN value;");
                   }, 0, ""},
        DamageCase{"UnknownFormatVersion",
                   [](const std::filesystem::path& path) {
                     // Only the version number is changed. The file is not used as it stands, but
                     // its three rows are still read and kept.
                     WriteStoreThenRun(path, "PRAGMA user_version = 2;");
                   }, 3, ""},
        DamageCase{"UnknownValueKind",
                   [](const std::filesystem::path& path) {
                     // One of three rows gets a kind the store does not know: two are kept, and
                     // the log names the key of the third.
                     WriteStoreThenRun(path, "UPDATE prefs SET type = 9 WHERE key = 'key1';");
                   }, 2, "rows dropped: \"key1\""},
        DamageCase{"IntBeyond32Bits",
                   [](const std::filesystem::path& path) {
                     // SQLite stores integers of up to 64 bits, so 5000000000 fits the column but
                     // not an int32, which ends at 2147483647. The row is dropped, not cut down to
                     // 32 bits.
                     WriteStoreThenRun(path,
                                       "UPDATE prefs SET type = 0, value = 5000000000 "
                                       "WHERE key = 'key1';");
                   }, 2, "rows dropped: \"key1\""},
        DamageCase{"TextInAnIntRow",
                   [](const std::filesystem::path& path) {
                     // Only the kind changes. The value is still 200 times 'b', which is no
                     // integer.
                     WriteStoreThenRun(path, "UPDATE prefs SET type = 0 WHERE key = 'key1';");
                   }, 2, "rows dropped: \"key1\""},
        DamageCase{"FloatBeyondFloatRange",
                   [](const std::filesystem::path& path) {
                     // 1e300 fits SQLite's 8-byte real but not a float, whose largest value is
                     // about 3.4e38.
                     WriteStoreThenRun(path,
                                       "UPDATE prefs SET type = 1, value = 1e300 "
                                       "WHERE key = 'key1';");
                   }, 2, "rows dropped: \"key1\""},
        DamageCase{"BlobKey",
                   [](const std::filesystem::path& path) {
                     // SQLite keeps blobs and text apart, so this key is not readable as text. The
                     // log therefore points to the row and gives no quoted key.
                     WriteStoreThenRun(path,
                                       "UPDATE prefs SET key = CAST('k' AS BLOB) "
                                       "WHERE key = 'key1';");
                   }, 2, "rows dropped: row "}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

class PrefsRecoveryTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::filesystem::path path_ = folder_ / "prefs.sqlite3";
};

TEST_F(PrefsRecoveryTest, AReadableStoreIsUsedAsItIs) {
  {
    // The inner scope closes this store, so the call under test opens a file that nothing else
    // holds.
    auto store = SqlitePrefsStore::Open(path_).store;
    ASSERT_NE(store, nullptr);
    store->Set("Gold", Int(750));
  }
  engine::LogCapture log;
  std::unique_ptr<PrefsStore> store = OpenPrefsStoreOrRecover(path_, kNow);
  ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
  ASSERT_NE(store->Find("Gold"), nullptr);
  EXPECT_EQ(*store->Find("Gold"), Int(750));
  EXPECT_TRUE(MovedAside(folder_.Path()).empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsRecoveryTest, AMissingFileBecomesANewStore) {
  engine::LogCapture log;
  std::unique_ptr<PrefsStore> store = OpenPrefsStoreOrRecover(path_, kNow);
  ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
  // The file is there right after opening, before any value is set.
  EXPECT_TRUE(std::filesystem::exists(path_));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsRecoveryTest, ASecondDamageKeepsTheFirstMovedFile) {
  WriteBytes(path_, "first damaged file");
  // The new store is destroyed within this statement, so nothing holds the file when the next line
  // overwrites it with the second damage.
  OpenPrefsStoreOrRecover(path_, kNow).reset();
  WriteBytes(path_, "second damaged file");
  // Same second as the first recovery, so the time stamp alone would collide.
  engine::LogCapture log;
  std::unique_ptr<PrefsStore> store = OpenPrefsStoreOrRecover(path_, kNow);
  ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);

  const std::vector<std::string> moved = MovedAside(folder_.Path());
  ASSERT_EQ(moved.size(), 2u);
  // The first file keeps the bare name and the second gets "-2"; counting does not start at "-1".
  EXPECT_EQ(moved[1], moved[0] + "-2");
  EXPECT_EQ(ReadBytes(folder_ / moved[0]), "first damaged file");
  EXPECT_EQ(ReadBytes(folder_ / moved[1]), "second damaged file");
  EXPECT_TRUE(log.Contains("moved them to " + (folder_ / moved[1]).string()));
}

TEST_F(PrefsRecoveryTest, ANameTakenByAnyFileIsSkipped) {
  WriteBytes(path_, "first damaged file");
  OpenPrefsStoreOrRecover(path_, kNow).reset();
  // at(0) throws if nothing was moved, which fails the test instead of reading past the end.
  const std::string first = MovedAside(folder_.Path()).at(0);
  // Only the companion of "-2" exists; its main file name must not be used.
  WriteBytes(folder_ / (first + "-2-wal"), "someone's log");
  WriteBytes(path_, "second damaged file");
  // The bare name is taken and "-2" is ruled out by its companion, so the file lands on "-3".
  // Under "-2" it would sit beside a foreign log that SQLite would take for its own.
  OpenPrefsStoreOrRecover(path_, kNow).reset();

  EXPECT_EQ(ReadBytes(folder_ / (first + "-2-wal")), "someone's log");
  EXPECT_FALSE(std::filesystem::exists(folder_ / (first + "-2")));
  EXPECT_EQ(ReadBytes(folder_ / (first + "-3")), "second damaged file");
}

TEST_F(PrefsRecoveryTest, CompanionFilesMoveWithTheDamagedFile) {
  WriteBytes(path_, "not a database");
  // SQLite keeps its write-ahead log under the database's name plus "-wal", so the two files only
  // belong together while their names match.
  WriteBytes(WithSuffix(path_, "-wal"), "its log");

  std::unique_ptr<PrefsStore> store = OpenPrefsStoreOrRecover(path_, kNow);
  ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
  const std::vector<std::string> moved = MovedAside(folder_.Path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(folder_ / (moved[0] + "-wal")), "its log");
  // A log left beside the new store would be replayed into it.
  EXPECT_NE(ReadBytes(WithSuffix(path_, "-wal")), "its log");
}

struct UnavailableCase {
  const char* name;
  // Prepares the folder and returns the path to open.
  std::function<std::filesystem::path(const TempFolder&)> prepare;
  // Set for the cases built on permission bits. Root is not bound by them, so the place would be
  // usable and no fallback would happen.
  bool needsNonRoot;
  // Part of the reason in the log line. It tells a file that could not be opened from one that
  // could not be moved aside.
  std::string expectedLog;
};

class PrefsRecoveryUnavailableTest : public ::testing::TestWithParam<UnavailableCase> {};

TEST_P(PrefsRecoveryUnavailableTest, FallsBackToMemoryAndTouchesNothing) {
  const UnavailableCase& c = GetParam();
  if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root may write to read-only folders";
  TempFolder folder;
  const std::filesystem::path path = c.prepare(folder);
  // A missing file, a folder or an empty path gives "" here, and the comparison after the call is
  // then left out.
  const std::string bytesBefore = std::filesystem::is_regular_file(path) ? ReadBytes(path) : "";

  engine::LogCapture log;
  std::unique_ptr<PrefsStore> store = OpenPrefsStoreOrRecover(path, kNow);

  // Fatal, because the last lines use the store: even without a file, the game must be able to
  // write and read values during the run.
  ASSERT_NE(dynamic_cast<engine::MemoryPrefsStore*>(store.get()), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(log.Contains(c.expectedLog)) << log.Lines()[0].text;
  EXPECT_TRUE(log.Contains("preferences are kept in memory and will not be saved this run"));
  if (!bytesBefore.empty()) {
    EXPECT_EQ(ReadBytes(path), bytesBefore);
  }
  store->Set("Gold", Int(1));
  ASSERT_NE(store->Find("Gold"), nullptr);
}

// Replaces the folder's permissions with read and enter only. Files in it can still be listed and
// read, but none can be created, renamed or removed.
void MakeReadOnly(const std::filesystem::path& folder) {
  std::filesystem::permissions(folder,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PrefsRecoveryUnavailableTest,
    ::testing::Values(
        UnavailableCase{"ParentIsAFile",
                        [](const TempFolder& folder) {
                          // "file" is a regular file, so no path can lead through it.
                          WriteBytes(folder / "file", "x");
                          return folder / "file" / "prefs.sqlite3";
                        },
                        false, "could not be opened ("},
        UnavailableCase{"MissingFolder",
                        [](const TempFolder& folder) {
                          // The folder is never created, and the fallback shows that opening the
                          // store does not create it either.
                          return folder / "missing" / "prefs.sqlite3";
                        },
                        false, "could not be opened ("},
        UnavailableCase{"PathIsAFolder",
                        [](const TempFolder& folder) {
                          std::filesystem::create_directory(folder / "prefs.sqlite3");
                          return folder / "prefs.sqlite3";
                        },
                        false, "could not be opened ("},
        UnavailableCase{"EmptyPath", [](const TempFolder&) { return std::filesystem::path(); },
                        false, "could not be opened (no file name given)"},
        UnavailableCase{"ReadOnlyFolder",
                        [](const TempFolder& folder) {
                          std::filesystem::create_directory(folder / "ro");
                          MakeReadOnly(folder / "ro");
                          return folder / "ro" / "prefs.sqlite3";
                        },
                        true, "could not be opened ("},
        UnavailableCase{"ReadOnlyFile",
                        [](const TempFolder& folder) {
                          // The store itself is sound and only its write permission is taken away,
                          // so it must be neither moved aside nor changed.
                          WriteStore(folder / "prefs.sqlite3", 3);
                          std::filesystem::permissions(folder / "prefs.sqlite3",
                                                       std::filesystem::perms::owner_read);
                          return folder / "prefs.sqlite3";
                        },
                        true, "could not be opened (the file is read-only)"},
        UnavailableCase{"DamagedInAReadOnlyFolder",
                        [](const TempFolder& folder) {
                          std::filesystem::create_directory(folder / "ro");
                          // The file has to be written before the folder becomes read-only.
                          // Reading it still works, so the damage is found, but renaming needs
                          // write access to the folder, and so the log speaks of moving and not of
                          // opening.
                          WriteBytes(folder / "ro" / "prefs.sqlite3", "not a database");
                          MakeReadOnly(folder / "ro");
                          return folder / "ro" / "prefs.sqlite3";
                        },
                        true, "could not be moved aside ("}),
    [](const ::testing::TestParamInfo<UnavailableCase>& info) {
      return std::string(info.param.name);
    });

// ":memory:" is SQLite's name for a database without a file. Treated as a plain path, it would
// leave a file of that name in the working folder.
TEST(PrefsRecoveryMemoryTest, MemoryPathGivesAMemoryStoreWithoutAFile) {
  engine::LogCapture log;
  std::unique_ptr<PrefsStore> store = OpenPrefsStoreOrRecover(":memory:", kNow);
  EXPECT_NE(dynamic_cast<engine::MemoryPrefsStore*>(store.get()), nullptr);
  EXPECT_FALSE(std::filesystem::exists(":memory:"));
  EXPECT_TRUE(log.Contains("Preferences are kept in memory for this run"));
  // Memory was asked for here, so the notice must not be logged as an error, unlike in the
  // fallback cases.
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error);
}

}  // namespace
