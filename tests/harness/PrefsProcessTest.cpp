/*
 * Starts two prefs_writer processes on one new preferences file, releases them together and
 * reopens the file to check that both keys hold their full count. Each trial has its own file
 * name, so every round goes through the creation of the file again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PrefsWriterProcess.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using namespace std::chrono_literals;

std::filesystem::path Folder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / ("seafeast-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Two copies of the game started together on a new file: neither may end up
// keeping its preferences in memory, and every write of both is on the file.
TEST(PrefsProcessTest, TwoCopiesOpeningANewFileTogetherBothWriteToIt) {
  const auto folder = Folder("prefs-two");
  constexpr int kTrials = 15;
  constexpr long kWrites = 40;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const std::string path = (folder / ("prefs-" + std::to_string(trial) + ".sqlite3")).string();
    harness::PrefsWriterProcess first(path, "First", kWrites);
    harness::PrefsWriterProcess second(path, "Second", kWrites);
    ASSERT_TRUE(first.Started() && second.Started());
    // Both processes exist before either gets its byte, which brings their first opens of the
    // missing file close together.
    first.Go();
    second.Go();
    // Reading ends when the writer exits and closes its pipe, so 60 seconds is only a ceiling. The
    // second writer's 40 short lines wait in its pipe meanwhile.
    first.ReadFor(60s);
    second.ReadFor(60s);
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    auto store = engine::SqlitePrefsStore::Open(path).store;
    ASSERT_NE(store, nullptr);
    for (const char* key : {"First", "Second"}) {
      const engine::PrefsValue* value = store->Find(key);
      ASSERT_NE(value, nullptr) << key;
      EXPECT_EQ(std::get<std::int32_t>(*value), kWrites) << key;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
