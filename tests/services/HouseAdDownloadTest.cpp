/*
 * Runs the house advert feature end to end: a loopback server offers a temporary web folder, the
 * real HTTP client fetches the list and a video, and the panel plays it. SetUp copies the sample
 * files, points their addresses at the server's port and generates the clip. The manager then
 * downloads the list into the cache folder, and the end of that download wakes the panel, which
 * loads the video. StepUntil drives both the network and the frames until a condition holds.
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

#include "app/content/HouseAdContent.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/LocalHttpServer.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/HouseAdManager.h"
#include "services/PublishManager.h"
#include "support/SampleVideo.h"
#include "support/SceneTestSupport.h"
#include "ui/hud/HouseAdNative.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample web folder served over the loopback by a server the test starts
// on 127.0.0.1, fetched with the real HTTP client.
class HouseAdDownloadTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const std::string tag = std::to_string(::getpid());
    web = fs::temp_directory_path() / ("seafeast-sample-web-" + tag);
    cache = fs::temp_directory_path() / ("seafeast-sample-cache-" + tag);
    for (const fs::path& folder : {web, cache}) {
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
    // Resolves symbolic links in the temporary path. The folder must already exist for this, so it
    // follows the creation loop.
    cache = fs::canonical(cache);
    const fs::path sample = SEAFEAST_SAMPLE_WEB;
    fs::create_directories(web / "controller");
    fs::create_directories(web / "videos");
    fs::copy_file(sample / "controller" / "HouseAdVersion.txt", web / "controller" / "HouseAdVersion.txt");
    std::string data = ReadFile(sample / "controller" / "HouseAdData.txt");
    // The sample names its own port; this server has another.
    for (std::size_t at = data.find("http://127.0.0.1:8765"); at != std::string::npos;
         at = data.find("http://127.0.0.1:8765")) {
      // 21 is the length of the searched text, so scheme, host and port are replaced while the
      // rest of the address stays and follows the added /web.
      data.replace(at, 21, "http://127.0.0.1:" + std::to_string(server->Port()) + "/web");
    }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the server is asked for it.
    std::ofstream(web / "controller" / "HouseAdData.txt", std::ios::binary) << data;
    std::string error;
    // The width of 160 is checked again on the player's texture, which shows that this very clip
    // was decoded.
    ASSERT_TRUE(sample_video::Write((web / "videos" / "sample.mp4").string(), 2.0, 160, 90, 15, error)) << error;

    headless = backend::headless::HeadlessPlatform::Install();
    headless.application->SetTemporaryCachePath(cache.string());
    engine::CurlHttpClient::Options options;
    options.connectTimeout = 2000ms;
    options.totalTimeout = 8000ms;
    client = std::make_shared<engine::CurlHttpClient>(options);
    // Has to follow Install, which sets up the headless platform; from here requests go to the
    // real client instead of the scripted one.
    engine::Platform::SetHttp(client);
    auto* publish = engine::GameObject::Create("Publish")->AddComponent<PublishManager>();
    publish->domain = server->Url("");
    publish->controllerFolder = "web/controller";
  }
  void TearDown() override {
    // The order matters: the scene goes first, while its platform still exists, then the
    // platform's hold on the client, then the client, the server and last the folders they worked
    // with.
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
    client.reset();
    server.reset();
    fs::remove_all(web);
    fs::remove_all(cache);
  }

  // Real transfers take wall-clock time while a step advances the game by a fixed 1/30 s, so each
  // round does both. 300 frames are 10 s of game time. The condition is tested once more after the
  // last step, so a result arriving in that frame still counts.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      client->WaitForResults(10ms);
      engine::Runtime::Step(1.0f / 30.0f);
    }
    return done();
  }

  fs::path web;
  fs::path cache;
  // Built with the fixture, before SetUp runs, so the port is known when the data file is
  // rewritten. The web member is still empty at that point, so the path is spelled out again and
  // must stay equal to the one SetUp assigns.
  std::unique_ptr<net_test::LocalHttpServer> server =
      std::make_unique<net_test::LocalHttpServer>((fs::temp_directory_path() /
                                                   ("seafeast-sample-web-" + std::to_string(::getpid())))
                                                      .string());
  backend::headless::HeadlessPlatform headless;
  std::shared_ptr<engine::CurlHttpClient> client;
};

TEST_F(HouseAdDownloadTest, ThePanelPlaysThePromotedGamesVideoFromTheWebFolder) {
  engine::GameObject::Create("HouseAds")->AddComponent<HouseAdManager>();
  auto* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  HouseAdNative* panel = HouseAdContent::Build(canvas->GetTransform());
  panel->Init();
  EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "nothing to promote before the list arrives";

  ASSERT_TRUE(StepUntil([] { return HouseAdManager::LoadedNativeData(); }, 300));
  EXPECT_EQ(ReadFile(cache / "HouseAdData.txt"), ReadFile(web / "controller" / "HouseAdData.txt"));
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf()) << "the list's end refreshed the panel";
  EXPECT_EQ(panel->gameName->GetText(), "Sea World");

  // Waiting for more than five decoded frames proves that decoding keeps going, not just that
  // playback was started.
  ASSERT_TRUE(StepUntil([&] { return panel->video->IsPlaying() && panel->video->DecodedFrames() > 5; }, 300));
  EXPECT_EQ(panel->video->Texture()->Width(), 160);
  EXPECT_EQ(ReadFile(cache / "sample.mp4"), ReadFile(web / "videos" / "sample.mp4"));
  EXPECT_FALSE(panel->loadingImage->ActiveSelf());
}

}  // namespace
