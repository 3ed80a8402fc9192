/*
 * Runs DataManager's download routines through the real curl client against a local server,
 * covering text, error answers, the size cap and videos stored in the cache folder. A test first
 * calls UseClient, which builds the client and registers it with the platform, then starts a
 * routine on the host component and calls StepUntil, which alternates between waiting for the
 * network and stepping a frame. StepUntil uses the client directly, so UseClient has to come
 * before it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessPlatform.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/LocalHttpServer.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "support/SceneTestSupport.h"

namespace {

// The component the downloads run on.
class Host : public engine::ComponentClone<Host> {};

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Real transfers over the loopback to a server the test starts on
// 127.0.0.1. Frames step with a fixed delta; between frames the test waits
// for the network only, never for game time.
class DataManagerDownloadTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    headless = backend::headless::HeadlessPlatform::Install();
    // The process id keeps test processes that run at the same time out of each other's folder;
    // the removal below clears what an earlier process with the same id may have left.
    cache = fs::temp_directory_path() / ("seafeast-download-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    fs::create_directories(cache);
    // canonical needs an existing path, so it follows the creation. It resolves links in the
    // temporary path, which lets a test compare the player's source with its own path as plain
    // text.
    cache = fs::canonical(cache);
    headless.application->SetTemporaryCachePath(cache.string());
    host = engine::GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override {
    // Sequences and their requests go first, then the client, then (as a member) the server.
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
    client.reset();
    fs::remove_all(cache);
  }

  void UseClient(engine::CurlHttpClient::Options options = {}) {
    // Both timeouts replace whatever the caller passed; other options, such as maxResponseBytes,
    // are kept.
    options.connectTimeout = 2000ms;
    options.totalTimeout = 8000ms;
    client = std::make_shared<engine::CurlHttpClient>(options);
    engine::Platform::SetHttp(client);
  }

  // Steps frames of 1/60 s until done() holds or the frame budget is spent.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is checked before each frame and once more after the last, so a result that
    // arrives in the final frame still counts. A condition that is always false simply runs the
    // whole budget.
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      client->WaitForResults(20ms);
      engine::Runtime::Step(1.0f / 60.0f);
    }
    return done();
  }

  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Declared first and therefore destroyed last, after the other members.
  net_test::LocalHttpServer server;
  backend::headless::HeadlessPlatform headless;
  std::shared_ptr<engine::CurlHttpClient> client;
  fs::path cache;
  Host* host = nullptr;
};

TEST_F(DataManagerDownloadTest, ATextIsDownloaded) {
  UseClient();
  auto buffer = std::make_shared<std::string>();
  host->StartSequence(DataManager::LoadWebTextRoutine(buffer, server.Url("/ok")));
  EXPECT_TRUE(StepUntil([&] { return !buffer->empty(); }, 300));
  EXPECT_EQ(*buffer, "hello");
}

TEST_F(DataManagerDownloadTest, ANotFoundAnswerIsAnErrorAndItsBodyIsNeverUsed) {
  UseClient();
  auto buffer = std::make_shared<std::string>();
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadWebTextRoutine(buffer, server.Url("/missing")));
  EXPECT_TRUE(StepUntil([&] { return log.Contains("HTTP 404"); }, 300));
  // Another 90 frames are 1.5 s of game time, long enough for a retry after a one-second wait, so
  // the body of a repeated 404 has its chance to slip into the buffer too.
  StepUntil([] { return false; }, 90);
  EXPECT_EQ(*buffer, "");
}

TEST_F(DataManagerDownloadTest, ASlowAnswerIsWaitedForFrameByFrame) {
  UseClient();
  auto buffer = std::make_shared<std::string>();
  engine::LogCapture log;
  const auto handle = host->StartSequence(DataManager::LoadWebTextRoutine(buffer, server.Url("/slow")));
  // Half a second of game time without an answer: the routine must still be running, and the empty
  // log shows that waiting is not reported as a failure.
  StepUntil([] { return false; }, 30);
  EXPECT_EQ(*buffer, "");
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataManagerDownloadTest, AnOversizedAnswerIsAnError) {
  engine::CurlHttpClient::Options options;
  // A limit of the client's own. The expected message names 1024, which shows that this option was
  // the one applied.
  options.maxResponseBytes = 1024;
  UseClient(options);
  auto buffer = std::make_shared<std::string>();
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadWebTextRoutine(buffer, server.Url("/big")));
  EXPECT_TRUE(StepUntil([&] { return log.Contains("Response larger than 1024 bytes"); }, 300));
  EXPECT_EQ(*buffer, "");
}

TEST_F(DataManagerDownloadTest, AVideoIsCachedByteForByte) {
  UseClient();
  auto* video = host->GetGameObject()->AddComponent<engine::VideoPlayer>();
  int finished = 0;
  const fs::path path = cache / "clip.mp4";
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine(path.string(), server.Url("/binary"), video,
                                                             [&] { ++finished; }));
  EXPECT_TRUE(StepUntil([&] { return finished == 1; }, 300));
  const std::string bytes = ReadFile(path);
  // Stops the test on a short file, since the loop below indexes 256 bytes.
  ASSERT_EQ(bytes.size(), 256u);
  // The body holds the values 0 to 255 in order, so a zero byte, line breaks and bytes above 127
  // are all covered. Without the cast, a signed char would read the last byte as -1 instead of
  // 255.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]), i);
  EXPECT_EQ(video->Source(), path.string());
}

struct HostileCase {
  const char* name;
  const char* fileName;
  // The name the file is stored under; empty when refused.
  const char* stored;
};

class HostileFileNameTest : public DataManagerDownloadTest,
                            public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFileNameTest, TheCachedFileStaysInsideTheCacheFolder) {
  UseClient();
  auto* video = host->GetGameObject()->AddComponent<engine::VideoPlayer>();
  int finished = 0;
  engine::LogCapture log;
  // Joined as text, so the name reaches the routine exactly as written in the case, dots and all.
  const std::string localPath = cache.string() + "/" + GetParam().fileName;
  host->StartSequence(
      DataManager::LoadCachedWebVideoRoutine(localPath, server.Url("/binary"), video, [&] { ++finished; }));
  if (std::string(GetParam().stored).empty()) {
    // A refusal gives no callback to wait for, so a fixed 20 frames pass before the folder is
    // checked. It must be wholly empty, which rules out partial files too.
    StepUntil([] { return false; }, 20);
    EXPECT_TRUE(log.Contains("Refused the cache file"));
    EXPECT_TRUE(fs::is_empty(cache));
    EXPECT_EQ(finished, 0);
  } else {
    EXPECT_TRUE(StepUntil([&] { return finished == 1; }, 300));
    EXPECT_EQ(ReadFile(cache / GetParam().stored).size(), 256u);
  }
}

// The query and fragment are cut off, so "a?b#c" is stored as "a". The other names either climb
// out of the folder or name no file, and are refused.
INSTANTIATE_TEST_SUITE_P(Names, HostileFileNameTest,
                         ::testing::Values(HostileCase{"ClimbsOut", "../../etc/passwd", ""},
                                           HostileCase{"QueryAndFragment", "a?b#c", "a"},
                                           HostileCase{"DotDot", "..", ""}, HostileCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
