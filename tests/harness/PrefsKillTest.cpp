#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "PrefsWriterProcess.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

using namespace std::chrono_literals;

// The game killed at random moments while it writes: every write it reported
// done must be on the file when it starts again. The last write may or may
// not be there when the kill came between its commit and its report.
TEST(PrefsKillTest, EveryAcknowledgedWriteSurvivesAKill) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("seafeast-prefs-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "prefs.sqlite3").string();
  constexpr int kTrials = 100;
  std::mt19937 random(20261230);
  std::uniform_int_distribution<int> delay(1, 120);
  int lost = 0;
  long acknowledged = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    harness::PrefsWriterProcess writer(path, "Counter", 1000000);
    ASSERT_TRUE(writer.Started());
    writer.Go();
    writer.ReadFor(std::chrono::milliseconds(delay(random)));
    writer.Kill();
    writer.Wait();
    writer.ReadFor(0ms);
    const long last = std::max(writer.LastAck(), acknowledged);

    auto store = engine::SqlitePrefsStore::Open(path).store;
    ASSERT_NE(store, nullptr);
    const engine::PrefsValue* value = store->Find("Counter");
    const long kept = value ? std::get<std::int32_t>(*value) : 0;
    if (kept < last || kept > last + 1) {
      ++lost;
      ADD_FAILURE() << "acknowledged " << last << ", kept " << kept;
    }
    acknowledged = kept;
  }
  std::printf("kill -9 trials: %d, lost acknowledged writes: %d, last value: %ld\n", kTrials, lost, acknowledged);
  EXPECT_EQ(lost, 0);
  EXPECT_GT(acknowledged, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
