/*
 * Sends events through the static Analytics calls into two services, one keeping them in memory
 * and one writing JSON lines, then reads back what each service recorded. A test installs its
 * service with SetService before StartSession, since events go to the installed service. The file
 * test also swaps in a headless platform to fix the clock, which is why the fixture resets the
 * platform afterwards.
 */
#include "services/Analytics.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/JsonLinesAnalytics.h"
#include "services/MemoryAnalytics.h"
#include "support/SceneTestSupport.h"

namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public scenetest::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    // Runs after the base teardown, so the scene is taken down while the platform is still
    // installed.
    engine::Platform::ResetForTests();
  }
};

TEST_F(AnalyticsTest, TheSessionStartsOnceAndEventsKeepTheirNamesAndStatus) {
  auto memory = std::make_shared<MemoryAnalytics>();
  Analytics::SetService(memory);
  Analytics::StartSession();
  Analytics::StartSession();
  Analytics::NewProgressionEvent(Analytics::ProgressionStatus::Start, "Stage 3");
  Analytics::NewDesignEvent("Buy");
  ASSERT_EQ(memory->Events().size(), 3u);
  EXPECT_EQ(memory->Events()[0].event, "session_start");
  EXPECT_EQ(memory->Events()[1].event, "progression");
  EXPECT_EQ(memory->Events()[1].name, "Stage 3");
  EXPECT_EQ(memory->Events()[1].status, 1);
  EXPECT_EQ(memory->Events()[2].event, "design");
  EXPECT_EQ(memory->Events()[2].name, "Buy");
}

TEST_F(AnalyticsTest, TheDesktopFileHoldsOneObjectALineWithTimeAndEvent) {
  const auto platform = backend::headless::HeadlessPlatform::Install();
  platform.clock->SetNow(engine::DateTime{2025, 3, 4, 5, 6, 7});
  const fs::path folder = fs::temp_directory_path() / ("seafeast-analytics-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  // The test does not create this folder or its seafeast subfolder, so the service has to make
  // them before its first line.
  const fs::path file = folder / "seafeast" / "analytics.jsonl";
  Analytics::SetService(std::make_shared<JsonLinesAnalytics>(file));
  Analytics::StartSession();
  Analytics::NewProgressionEvent(Analytics::ProgressionStatus::Start, "Stage \"1\"\n");

  // The service is still installed while the file is read, so an event must reach the file when it
  // is reported, not at shutdown.
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["time"], "2025-03-04T05:06:07");
  EXPECT_EQ(lines[0]["event"], "session_start");
  EXPECT_EQ(lines[1]["name"], "Stage \"1\"\n") << "a name cannot break its line";
  EXPECT_EQ(lines[1]["status"], 1);
  fs::remove_all(folder);
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsSaidOnce) {
  Analytics::SetService(std::make_shared<JsonLinesAnalytics>("/proc/seafeast-cannot/analytics.jsonl"));
  // Folders cannot be created under /proc, so both events below fail to write, yet the expected
  // count is one.
  engine::LogCapture log;
  Analytics::StartSession();
  Analytics::NewDesignEvent("Buy");
  EXPECT_EQ(log.Count("Analytics: cannot write"), 1);
}

}  // namespace
