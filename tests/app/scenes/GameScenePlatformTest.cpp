/*
 * Launches the game scene on a headless platform whose network, notification, social and analytics
 * layers record what is asked of them, then checks those records and the title's advert. SetUp
 * installs the recorders before a test calls Launch, because the launch itself is what they
 * observe. A test that wants an advert calls ServeTheSampleFolder before Launch. Time moves only
 * when Seconds steps the runtime, so each check sees the state after a known number of frames.
 */
#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/scenes/GameScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/Analytics.h"
#include "services/FacebookManager.h"
#include "services/MemoryAnalytics.h"
#include "services/NotificationManager.h"
#include "services/PublishManager.h"
#include "services/RecordingNotificationService.h"
#include "services/RecordingSocialService.h"
#include "support/SampleVideo.h"
#include "support/SceneTestSupport.h"
#include "ui/hud/HouseAdNative.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/TitleScreen.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// The game scene launched with the platform layers a run installs, against
// a scripted web folder named by a developer's publishing file.
class GameScenePlatformTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    folder = fs::temp_directory_path() / ("seafeast-scene-web-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "cache");
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    // fs::canonical fails on a path that does not exist, so the cache folder has to be created
    // first.
    platform.application->SetTemporaryCachePath(fs::canonical(folder / "cache").string());
    notifications = std::make_shared<RecordingNotificationService>();
    social = std::make_shared<RecordingSocialService>();
    analytics = std::make_shared<MemoryAnalytics>();
    NotificationManager::SetService(notifications);
    FacebookManager::SetService(social);
    Analytics::SetService(analytics);
    // A new player who has seen the intro: the launch lands on the title.
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
  }
  void TearDown() override {
    GameScene::Configure({});
    EngineTest::TearDown();
    fs::remove_all(folder);
  }

  // Writes a publishing file and a real clip to disk, then scripts the replies for a version, a
  // table and the video. The table's H line and the name sea.mp4 together give the address the
  // clip is served under, so the three must change together.
  void ServeTheSampleFolder() {
    const std::string publish = (folder / "publish.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed on.
    std::ofstream(publish) << R"({"domain": "https://web.example", "controllerFolder": "controller"})";
    PublishManager::SetSettingsOverride(publish);
    const std::string clip = (folder / "clip.mp4").string();
    std::string error;
    ASSERT_TRUE(sample_video::Write(clip, 2.0, 64, 36, 10, error)) << error;
    std::ifstream in(clip, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    auto& http = *platform.http;
    http.RespondAlways("https://web.example/controller/HouseAdVersion.txt", {200, "24.06.01.10", "", 2});
    http.RespondAlways("https://web.example/controller/HouseAdData.txt",
                       {200, "H\thttps://web.example/videos\nB\n\tseaworld\t\tb\t\tsea.mp4\tSea World\t\nN\t\n", "",
                        2});
    http.RespondAlways("https://web.example/videos/sea.mp4", {200, bytes, "", 5});
  }

  static void Launch() {
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);
  }
  static void Seconds(float seconds) {
    // Adding a half rounds to the nearest whole frame: 0.1 s gives 6 steps and 4 s gives 240.
    // Plain truncation could lose a frame when the float quotient falls just under a whole number.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  // The true argument takes in inactive objects, which the test without an advert relies on: it
  // must find the component in order to see that its object is switched off.
  static HouseAdNative* TitleAdvert() {
    auto* ui = engine::GameObject::Find("MainUI")->GetComponent<MainUI>();
    return ui->TitleScreen()->GetGameObject()->GetComponentInChildren<HouseAdNative>(true);
  }

  fs::path folder;
  backend::headless::HeadlessPlatform platform;
  // The tests share ownership of the recorders with the services, so they can read the records
  // after the launch.
  std::shared_ptr<RecordingNotificationService> notifications;
  std::shared_ptr<RecordingSocialService> social;
  std::shared_ptr<MemoryAnalytics> analytics;
};

TEST_F(GameScenePlatformTest, TheLaunchStartsTheSessionClearsNotificationsAndReportsAnActivation) {
  Launch();
  Seconds(0.1f);
  ASSERT_FALSE(analytics->Events().empty());
  EXPECT_EQ(analytics->Events()[0].event, "session_start");
  // The order counts here: the displayed notifications are cancelled before the scheduled ones.
  EXPECT_EQ(notifications->Requests().at(0), "cancel displayed");
  EXPECT_EQ(notifications->Requests().at(1), "cancel scheduled");
  EXPECT_EQ(notifications->Channels().at(0).id, "velmora");
  EXPECT_EQ(social->Activations(), 1);
  EXPECT_TRUE(notifications->Sent().empty());
}

TEST_F(GameScenePlatformTest, WithTheShippedSettingsNothingIsFetchedAndTheTitleHasNoAdvert) {
  Launch();
  // As long a wait as in the test that does show the advert, so its absence here is not just a
  // matter of time.
  Seconds(4.0f);
  EXPECT_TRUE(platform.http->RequestedUrls().empty()) << "the web folder points nowhere";
  HouseAdNative* advert = TitleAdvert();
  ASSERT_NE(advert, nullptr);
  EXPECT_FALSE(advert->GetGameObject()->ActiveSelf());
}

TEST_F(GameScenePlatformTest, TheTitleShowsTheHouseAdvertWithItsVideoPlaying) {
  ServeTheSampleFolder();
  Launch();
  Seconds(4.0f);
  HouseAdNative* advert = TitleAdvert();
  ASSERT_NE(advert, nullptr);
  EXPECT_TRUE(advert->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(advert->gameName->GetText(), "Sea World");
  EXPECT_TRUE(advert->video->IsPlaying());
  // More than three frames shows that decoding moves on, where IsPlaying alone would also hold for
  // a clip stuck on its first picture.
  EXPECT_GT(advert->video->DecodedFrames(), 3);
  EXPECT_FALSE(advert->loadingImage->ActiveSelf());
}

}  // namespace
