/*
 * Exercises a preferences store backed by a SQLite file by writing through one connection, then
 * opening the same path again and comparing what comes back. Each store test works in its own
 * temporary folder, and a reopen stands for a game restart, so the old store is closed first
 * unless the test needs two connections at once. Failure tests limit file growth, lock the
 * database or spoil the files beside it, then check both the values still served from memory and
 * the log lines. The last group redirects environment variables to check where the default file
 * goes.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "PrefsTempFolder.h"
#include "engine/core/Log.h"

namespace {

using engine::PrefsValue;
using engine::SqlitePrefsStore;
using prefs_test::TempFolder;
using prefs_test::WithSuffix;

// Uses EXPECT because ASSERT can only return from a void function. A failed open therefore still
// returns null to the caller, which must run its own ASSERT_NE before using the store.
std::unique_ptr<SqlitePrefsStore> OpenOrFail(const std::filesystem::path& path) {
  SqlitePrefsStore::OpenResult result = SqlitePrefsStore::Open(path);
  EXPECT_NE(result.store, nullptr) << result.reason;
  return std::move(result.store);
}

// These three helpers name the variant alternative outright, so the stored type never depends on
// overload or conversion rules.
PrefsValue Int(std::int32_t v) { return PrefsValue(std::in_place_type<std::int32_t>, v); }
PrefsValue Float(float v) { return PrefsValue(std::in_place_type<float>, v); }
PrefsValue Text(std::string v) { return PrefsValue(std::in_place_type<std::string>, std::move(v)); }

// Compares floats by their bits, so NaN, -0 and denormals must come back exactly.
void ExpectSameValue(const PrefsValue* actual, const PrefsValue& expected) {
  // An ASSERT here leaves only this helper; the calling test carries on with its next line.
  ASSERT_NE(actual, nullptr);
  // The types must match before the values are read, since std::get<float> throws when another
  // alternative is held.
  ASSERT_EQ(actual->index(), expected.index());
  if (const auto* f = std::get_if<float>(&expected)) {
    const float a = std::get<float>(*actual);
    // NaN is unequal even to itself, so an ordinary comparison would fail on a value that came
    // back correctly.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(a));
    } else {
      EXPECT_EQ(a, *f);
      // -0.0f == 0.0f is true, so the sign needs its own check or a lost minus would pass
      // unnoticed.
      EXPECT_EQ(std::signbit(a), std::signbit(*f));
    }
  } else {
    EXPECT_EQ(*actual, expected);
  }
}

// One stored pair; the name becomes the test's suffix and takes no part in the data.
struct RoundTripCase {
  const char* name;
  std::string key;
  PrefsValue value;
};

class SqlitePrefsRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {
 protected:
  // Must stay declared before path_, whose initialiser uses it: members are built in declaration
  // order.
  TempFolder folder_;
  std::filesystem::path path_ = folder_ / "prefs.sqlite3";
};

TEST_P(SqlitePrefsRoundTripTest, AWriteIsKeptOnceTheCallReturns) {
  const RoundTripCase& c = GetParam();
  auto writer = OpenOrFail(path_);
  ASSERT_NE(writer, nullptr);
  writer->Set(c.key, c.value);

  // A second connection sees only what reached the file, as a game killed
  // right after the call would on its next start.
  {
    // The writer is still open here, so nothing that happens only on close can make this check
    // pass.
    auto other = OpenOrFail(path_);
    ASSERT_NE(other, nullptr);
    ExpectSameValue(other->Find(c.key), c.value);
    EXPECT_EQ(other->Count(), 1u);
  }
  // Closes the first connection so that the next open is a true restart rather than a second user
  // of the file.
  writer.reset();

  auto restarted = OpenOrFail(path_);
  ASSERT_NE(restarted, nullptr);
  ExpectSameValue(restarted->Find(c.key), c.value);
  EXPECT_EQ(restarted->Count(), 1u);
}

// The cases sit at the edges of each type and of text handling. Strings with embedded NULs give
// their length, because the plain constructor stops at the first NUL: "a\0b" with length 3 keeps
// all three bytes. Keys and values with quotes or SQL text must be stored as data and never run as
// statements.
INSTANTIATE_TEST_SUITE_P(
    Values, SqlitePrefsRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Int", "Gold", Int(500)},
        RoundTripCase{"IntMin", "Low", Int(std::numeric_limits<std::int32_t>::min())},
        RoundTripCase{"IntMax", "High", Int(std::numeric_limits<std::int32_t>::max())},
        RoundTripCase{"Float", "ScaleIncreaseRatio", Float(1.16f)},
        RoundTripCase{"FloatNegativeZero", "Zero", Float(-0.0f)},
        RoundTripCase{"FloatDenormal", "Tiny", Float(std::numeric_limits<float>::denorm_min())},
        RoundTripCase{"FloatMax", "Huge", Float(FLT_MAX)},
        RoundTripCase{"FloatInfinity", "Inf", Float(-std::numeric_limits<float>::infinity())},
        RoundTripCase{"FloatNaN", "NaN", Float(std::numeric_limits<float>::quiet_NaN())},
        RoundTripCase{"String", "Name", Text("Player")},
        RoundTripCase{"EmptyString", "CountryName", Text("")},
        RoundTripCase{"Quotes", "it's a \"key\"", Text("O'Brien says \"hi\" \\ `x`")},
        RoundTripCase{"SqlText", "'); DROP TABLE prefs; --", Text("'; DELETE FROM prefs; --")},
        RoundTripCase{"Unicode", "名前 🦈 Ünïcødé", Text("Ακρίβεια — 鮫 🐟 e\u0301")},
        RoundTripCase{"EmbeddedNul", std::string("a\0b", 3), Text(std::string("x\0y\0", 4))},
        RoundTripCase{"EmptyKey", "", Int(1)},
        RoundTripCase{"LongText", std::string(300, 'k'), Text(std::string(200000, 'v'))}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) {
      return std::string(info.param.name);
    });

class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::filesystem::path path_ = folder_ / "prefs.sqlite3";
};

// The first run leaves two keys: "a" ends as the text "x", "b" is written and deleted, "c" stays.
// The second run wipes those and adds "d", so the third finds exactly one.
TEST_F(SqlitePrefsStoreTest, ChangesOfEveryKindLastAcrossRestarts) {
  {
    auto store = OpenOrFail(path_);
    ASSERT_NE(store, nullptr);
    store->Set("a", Int(1));
    store->Set("b", Float(2.0f));
    store->Set("c", Text("3"));
    // Replaces an integer with a string under the same key, so the stored type must change along
    // with the value.
    store->Set("a", Text("x"));
    store->Delete("b");
    // Deleting a key that was never set must neither fail nor disturb the count.
    store->Delete("never");
  }
  {
    auto store = OpenOrFail(path_);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Count(), 2u);
    ExpectSameValue(store->Find("a"), Text("x"));
    EXPECT_EQ(store->Find("b"), nullptr);
    ExpectSameValue(store->Find("c"), Text("3"));
    store->DeleteAll();
    // Written after the wipe in the same run, so a wipe applied late or out of order would take
    // this key with it.
    store->Set("d", Int(4));
  }
  auto store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Count(), 1u);
  ExpectSameValue(store->Find("d"), Int(4));
}

TEST_F(SqlitePrefsStoreTest, OpensAnEmptyFileAsANewStore) {
  // SQLite accepts a file of zero bytes as an empty database, so the store still has to create its
  // table in it.
  prefs_test::WriteBytes(path_, "");
  auto store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Count(), 0u);
  store->Set("Gold", Int(5));
  // Without this, the assignment below would open the new store before destroying the old one.
  store.reset();
  store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  ExpectSameValue(store->Find("Gold"), Int(5));
}

// Makes every write that would grow a file fail as on a full disk, for as
// long as it lives.
class FileSizeLimit {
 public:
  // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. It is ignored
  // before the limit drops, so that an oversized write returns an error instead. The limit covers
  // the whole process, including any other file written meanwhile.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Starts from the saved limits so that only the soft one changes; an unprivileged process
    // could not raise a lowered hard limit again.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Undone in reverse order, so the signal is still ignored for as long as the low limit holds.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler a second time, perhaps while another limit is
  // in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(SqlitePrefsStoreTest, AFailedWriteIsLoggedOnceKeptAndSavedWithTheNextGoodWrite) {
  auto store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  store->Set("kept", Int(1));
  store->Set("removed", Int(2));
  // The limit applies to each file separately, so the larger of the two sizes leaves room for what
  // is there but not for growth. Both files must exist, since file_size throws otherwise; the
  // store is kept open while they are measured.
  const std::uintmax_t largest = std::max(std::filesystem::file_size(path_),
                                          std::filesystem::file_size(WithSuffix(path_, "-wal")));
  {
    engine::LogCapture log;
    // Declared after the log capture and so destroyed first; the closing brace lifts the limit
    // before the next write.
    FileSizeLimit full(largest);
    store->Set("big", Text(std::string(1 << 20, 'x')));
    store->Set("second", Int(2));
    store->Delete("removed");

    // Reads must show the failed changes at once, both the new values and the deletion.
    ExpectSameValue(store->Find("big"), Text(std::string(1 << 20, 'x')));
    ExpectSameValue(store->Find("second"), Int(2));
    EXPECT_EQ(store->Find("removed"), nullptr);
    // Three changes fail in a row but only the first is reported, so a full disk does not flood
    // the log.
    EXPECT_EQ(log.Count("Could not save the preferences to " + path_.string()), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  }
  {
    engine::LogCapture log;
    // The same value written again is not yet on disk, so it must be saved.
    store->Set("second", Int(2));
    // One good write also carries the earlier failed changes, and the recovery is announced.
    EXPECT_TRUE(log.Contains("Preferences are saved again to " + path_.string()));
  }
  store.reset();

  store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  // The three are "kept", "big" and "second"; the deletion that failed has reached the file as
  // well.
  EXPECT_EQ(store->Count(), 3u);
  ExpectSameValue(store->Find("kept"), Int(1));
  ExpectSameValue(store->Find("big"), Text(std::string(1 << 20, 'x')));
  ExpectSameValue(store->Find("second"), Int(2));
  EXPECT_EQ(store->Find("removed"), nullptr);
}

// A pending wipe has to be replayed before the writes that followed it. Replayed last it would
// erase "new", and if forgotten it would let "old" return after the restart.
TEST_F(SqlitePrefsStoreTest, AFailedDeleteAllIsRedoneWithTheNextGoodWrite) {
  auto store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  store->Set("old", Text(std::string(100000, 'o')));
  const std::uintmax_t largest = std::max(std::filesystem::file_size(path_),
                                          std::filesystem::file_size(WithSuffix(path_, "-wal")));
  {
    engine::LogCapture log;
    FileSizeLimit full(largest);
    store->DeleteAll();
    store->Set("new", Int(1));
    EXPECT_EQ(store->Count(), 1u);
    EXPECT_EQ(store->Find("old"), nullptr);
    EXPECT_EQ(log.Count("Could not save the preferences"), 1);
  }
  // The limit is gone by now, so this write succeeds and brings the pending wipe and "new" with
  // it.
  store->Set("later", Int(2));
  store.reset();

  store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Find("old"), nullptr);
  ExpectSameValue(store->Find("new"), Int(1));
  ExpectSameValue(store->Find("later"), Int(2));
}

// Another program holds the file for two seconds: the write waits in memory, not lost.
class SqlitePrefsLockTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<const char*> {};

// The write fails while the other connection holds its lock. The "Save" case then retries through
// Flush with the store still open, while "Close" leaves the retry to the store's destruction. Both
// end with the same three keys on disk.
TEST_P(SqlitePrefsLockTest, AWriteFailedOnALockedFileIsSavedLater) {
  auto store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  store->Set("before", Int(1));
  std::atomic<bool> locked{false};
  std::thread holder([&] {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    // BEGIN EXCLUSIVE takes the write lock at once instead of at the first change. The row added
    // here is read back as Int(5) at the end, which shows that the late save did not overwrite the
    // other program's work.
    sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO prefs VALUES ('other', 0, 5);", nullptr, nullptr,
                 nullptr);
    // Raised only after the statements above, so the main thread does not try its write before the
    // holder has had its turn.
    locked = true;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
  while (!locked) std::this_thread::yield();
  {
    engine::LogCapture log;
    // Expected to fail, so the store has to stop waiting for the lock before the two seconds are
    // over.
    store->Set("Gold", Int(500));
    EXPECT_EQ(log.Count("Could not save the preferences to " + path_.string()), 1);
  }
  // Waits for the commit to release the lock before any retry. The thread must also be joined
  // before its destructor runs, or the program terminates.
  holder.join();
  if (std::string(GetParam()) == "Save") {
    EXPECT_TRUE(store->Flush());
    auto reader = OpenOrFail(path_);
    ASSERT_NE(reader, nullptr);
    ExpectSameValue(reader->Find("Gold"), Int(500));
  }
  store.reset();
  store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  ExpectSameValue(store->Find("Gold"), Int(500));
  ExpectSameValue(store->Find("before"), Int(1));
  ExpectSameValue(store->Find("other"), Int(5));
}

INSTANTIATE_TEST_SUITE_P(When, SqlitePrefsLockTest, ::testing::Values("Save", "Close"),
                         [](const auto& info) { return std::string(info.param); });

// The limit stays in force until the test ends, so neither Flush nor the close can succeed. "kept"
// was saved before the limit and must not be listed among the lost keys.
TEST_F(SqlitePrefsStoreTest, AWriteStillFailingAtCloseIsLoggedWithItsKeys) {
  auto store = OpenOrFail(path_);
  ASSERT_NE(store, nullptr);
  store->Set("kept", Int(1));
  const std::uintmax_t largest = std::max(std::filesystem::file_size(path_),
                                          std::filesystem::file_size(WithSuffix(path_, "-wal")));
  engine::LogCapture log;
  FileSizeLimit full(largest);
  store->Set("big", Text(std::string(1 << 20, 'x')));
  store->Set("name", Text(std::string(1 << 20, 'y')));
  EXPECT_FALSE(store->Flush());
  // Closes explicitly, since the message checked next is written during the close and the log has
  // to be alive to catch it.
  store.reset();
  EXPECT_TRUE(log.Contains("Preferences closed with changes that could not be saved to " + path_.string() +
                           "; lost: \"big\", \"name\""))
      << log.Lines().back().text;
}

// A -wal or -shm the game cannot use is named when the store opens, not found by a lost write.
TEST_F(SqlitePrefsStoreTest, AnUnusableWriteAheadLogIsReportedAtOpen) {
  {
    auto store = OpenOrFail(path_);
    ASSERT_NE(store, nullptr);
    store->Set("Gold", Int(5));
  }
  // A directory with the log's name cannot be used as a file, whatever its permissions.
  std::filesystem::create_directory(WithSuffix(path_, "-wal"));
  // Calls Open directly because a null store is the expected result here, which OpenOrFail would
  // count as a failure.
  SqlitePrefsStore::OpenResult result = SqlitePrefsStore::Open(path_);
  EXPECT_EQ(result.store, nullptr);
  EXPECT_NE(result.reason.find("its -wal file " + WithSuffix(path_, "-wal").string() + " is not a file"),
            std::string::npos)
      << result.reason;
}

TEST_F(SqlitePrefsStoreTest, AReadOnlyWriteAheadLogIsReportedAtOpenAndTheValuesStayReadable) {
  // Root ignores permission bits, so the read-only files would not stop any write.
  if (geteuid() == 0) GTEST_SKIP() << "root may write to read-only files";
  {
    auto store = OpenOrFail(path_);
    ASSERT_NE(store, nullptr);
    store->Set("Gold", Int(5));
    // This overload throws when the file is missing, so the permissions are changed while the
    // store is still open.
    std::filesystem::permissions(WithSuffix(path_, "-wal"), std::filesystem::perms::owner_read);
    std::filesystem::permissions(WithSuffix(path_, "-shm"), std::filesystem::perms::owner_read);
  }
  engine::LogCapture log;
  auto store = SqlitePrefsStore::Open(path_).store;
  if (store) {
    ExpectSameValue(store->Find("Gold"), Int(5));
    EXPECT_TRUE(log.Contains("Preferences at " + path_.string() + " cannot be written")) << log.Lines().size();
  }
}

// Sets or clears an environment variable for one test and restores it after.
class ScopedEnv {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer from getenv.
  // An empty optional means the variable was unset, which differs from set but empty.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> saved_;
};

struct DefaultPathCase {
  const char* name;
  std::optional<std::string> dataHome;  // below the test folder unless relative
  bool dataHomeIsRelative;
  std::string expected;  // below the test folder
};

class SqlitePrefsDefaultPathTest : public ::testing::TestWithParam<DefaultPathCase> {};

TEST_P(SqlitePrefsDefaultPathTest, FollowsTheDataHomeAndCreatesTheFolder) {
  const DefaultPathCase& c = GetParam();
  TempFolder folder;
  std::optional<std::string> dataHome = c.dataHome;
  // Turns "data" into an absolute path inside the test folder. Empty and relative values pass
  // through unchanged, since joining them to the folder would make them valid and hide the
  // fallback.
  if (dataHome && !c.dataHomeIsRelative && !dataHome->empty()) {
    dataHome = (folder / *dataHome).string();
  }
  ScopedEnv data("XDG_DATA_HOME", dataHome);
  // Always redirected, so that the fallback cases create their folders here and not in the real
  // home.
  ScopedEnv home("HOME", (folder / "home").string());

  const std::filesystem::path path = SqlitePrefsStore::DefaultPath("somegame");
  EXPECT_EQ(path, folder / c.expected);
  // The call creates the parent folder but not the database, which appears only when a store is
  // opened.
  EXPECT_TRUE(std::filesystem::is_directory(path.parent_path()));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// An unset, an empty and a relative data home must all fall back to .local/share under HOME; only
// an absolute one is used.
INSTANTIATE_TEST_SUITE_P(
    Environments, SqlitePrefsDefaultPathTest,
    ::testing::Values(
        DefaultPathCase{"DataHome", "data", false, "data/somegame/prefs.sqlite3"},
        DefaultPathCase{"NoDataHome", std::nullopt, false,
                        "home/.local/share/somegame/prefs.sqlite3"},
        DefaultPathCase{"EmptyDataHome", "", false, "home/.local/share/somegame/prefs.sqlite3"},
        DefaultPathCase{"RelativeDataHome", "relative/data", true,
                        "home/.local/share/somegame/prefs.sqlite3"}),
    [](const ::testing::TestParamInfo<DefaultPathCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
