/*
 * Runs one set of PlayerPrefs rules over a memory store and over a SQLite file. The suite's
 * parameter builds the store, SetUp hands it to the static facade, and the tests then read and
 * write through that facade, looking at the store itself mainly to count its values. TearDown
 * resets the facade, since it outlives each test. A shared table of writes feeds both the
 * single-write and the overwrite tests, and a last test without the fixture covers the store used
 * when none was set.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "PrefsTempFolder.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefsStore;
using prefs_test::TempFolder;

// make gets the fixture's folder so that a file store can live inside it; the memory store ignores
// it. The name becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<PrefsStore>(const TempFolder&)> make;
};

// Every facade rule must hold the same over the file store as in memory.
class PlayerPrefsTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    auto store = GetParam().make(folder_);
    // A fatal failure here keeps the test body from running. Passing null on to SetStore would
    // switch to a memory store, and the Sqlite cases could then pass without touching a file.
    ASSERT_NE(store, nullptr);
    PlayerPrefs::SetStore(std::move(store));
  }
  // Runs before folder_ is destroyed, so the facade is reset while the store's folder still
  // exists.
  void TearDown() override { PlayerPrefs::ResetForTests(); }

  TempFolder folder_;
};

// One way of writing "k" and what each kind of read of "k" then returns, with
// -1 / "default" as the defaults passed to the reads.
struct WriteCase {
  const char* name;
  std::function<void()> write;
  int expectedInt;
  float expectedFloat;
  std::string expectedString;
};

// ZeroInt and EmptyString show that a stored 0 or "" is a value and does not give way to the
// default: GetInt returns 0, not -1. The string "7" is not converted when read as a number.
const WriteCase kWrites[] = {
    {"Int", [] { PlayerPrefs::SetInt("k", 7); }, 7, -1.0f, "default"},
    {"Float", [] { PlayerPrefs::SetFloat("k", 2.5f); }, -1, 2.5f, "default"},
    {"String", [] { PlayerPrefs::SetString("k", "7"); }, -1, -1.0f, "7"},
    {"ZeroInt", [] { PlayerPrefs::SetInt("k", 0); }, 0, -1.0f, "default"},
    {"EmptyString", [] { PlayerPrefs::SetString("k", ""); }, -1, -1.0f, ""},
};

void ExpectReads(const WriteCase& c) {
  EXPECT_TRUE(PlayerPrefs::HasKey("k"));
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), c.expectedInt);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("k", -1.0f), c.expectedFloat);
  EXPECT_EQ(PlayerPrefs::GetString("k", "default"), c.expectedString);
}

TEST_P(PlayerPrefsTest, ReadsReturnTheirDefaultWithoutStoringIt) {
  EXPECT_EQ(PlayerPrefs::GetInt("Gold", 500), 500);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("InitSpeed", 4.5f), 4.5f);
  EXPECT_EQ(PlayerPrefs::GetString("Name", "Player"), "Player");

  EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));
  EXPECT_FALSE(PlayerPrefs::HasKey("InitSpeed"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
  // Asks the store directly, so a default written under some other key would be noticed too.
  EXPECT_EQ(PlayerPrefs::Store().Count(), 0u);
  // A later read with another default sees that one, not the first.
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("InitSpeed"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "");
}

TEST_P(PlayerPrefsTest, EachKindIsReadOnlyAsItself) {
  for (const WriteCase& c : kWrites) {
    SCOPED_TRACE(c.name);
    // The cases share the key "k", so a value left by the case before would blur what this one
    // wrote.
    PlayerPrefs::DeleteAll();
    c.write();
    ExpectReads(c);
    EXPECT_EQ(PlayerPrefs::Store().Count(), 1u);
  }
}

TEST_P(PlayerPrefsTest, AWriteReplacesTheValueWhateverItsKind) {
  for (const WriteCase& before : kWrites) {
    // Five writes after five give 25 pairs, a kind followed by itself included. A count of 1 shows
    // that the old value was replaced and not kept beside the new one under another kind.
    for (const WriteCase& after : kWrites) {
      SCOPED_TRACE(std::string(before.name) + " then " + after.name);
      PlayerPrefs::DeleteAll();
      before.write();
      after.write();
      ExpectReads(after);
      EXPECT_EQ(PlayerPrefs::Store().Count(), 1u);
    }
  }
}

TEST_P(PlayerPrefsTest, KeysDifferingInAnyLetterAreDifferentKeys) {
  PlayerPrefs::SetInt("SelectedCharecter", 3);
  // The three lookups that miss differ from the stored key by one letter, by case and by a
  // trailing space.
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedCharacter", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("selectedcharecter", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedCharecter ", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedCharecter", -1), 3);
}

TEST_P(PlayerPrefsTest, DeleteKeyRemovesOnlyThatKey) {
  PlayerPrefs::SetInt("Stage3", 2);
  PlayerPrefs::SetInt("Stage3PlayNum", 5);
  // "Stage3" is also the start of "Stage3PlayNum", so a delete that matched by prefix would take
  // both. Deleting a key that was never written changes nothing, which leaves a count of 1.
  PlayerPrefs::DeleteKey("Stage3");
  PlayerPrefs::DeleteKey("NeverWritten");

  EXPECT_FALSE(PlayerPrefs::HasKey("Stage3"));
  EXPECT_EQ(PlayerPrefs::GetInt("Stage3", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("Stage3PlayNum"), 5);
  EXPECT_EQ(PlayerPrefs::Store().Count(), 1u);
}

TEST_P(PlayerPrefsTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  PlayerPrefs::SetInt("Gold", 900);
  PlayerPrefs::SetFloat("InitSpeed", 5.0f);
  PlayerPrefs::SetString("Name", "Finn");
  PlayerPrefs::DeleteAll();

  EXPECT_EQ(PlayerPrefs::Store().Count(), 0u);
  EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));
  EXPECT_EQ(PlayerPrefs::GetString("Name", "Player"), "Player");

  PlayerPrefs::SetInt("Gold", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 1);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PlayerPrefsTest,
    ::testing::Values(
        StoreKind{"Memory",
                  [](const TempFolder&) -> std::unique_ptr<PrefsStore> {
                    return std::make_unique<engine::MemoryPrefsStore>();
                  }},
        StoreKind{"Sqlite",
                  [](const TempFolder& folder) -> std::unique_ptr<PrefsStore> {
                    // If the file cannot be opened, store is null and SetUp stops the test.
                    return engine::SqlitePrefsStore::Open(folder / "prefs.sqlite3").store;
                  }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// The value 10 goes to the store the facade starts with, null replaces that store with an empty
// memory one, and the reset drops the 20 in the same way.
TEST(PlayerPrefsStoreTest, RunsInMemoryUntilAStoreIsSetAndAfterANullOne) {
  PlayerPrefs::SetInt("Gold", 10);
  PlayerPrefs::SetStore(nullptr);
  EXPECT_NE(dynamic_cast<engine::MemoryPrefsStore*>(&PlayerPrefs::Store()), nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));
  PlayerPrefs::SetInt("Gold", 20);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 20);
  PlayerPrefs::ResetForTests();
  EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));
}

}  // namespace
