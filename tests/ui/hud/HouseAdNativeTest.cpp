/*
 * Checks the panel that advertises other games: its states, its video, the count of displays and
 * the tap that opens the store. UseData parses kData into the lists of HouseAdManager, which all
 * panels read, and the saved preferences hold the display count and the rotation index they share.
 * A test sets the lists, builds a panel and calls Init, then steps frames so that the download and
 * the decoding can move on. The fake web service answers with a clip that set-up writes and reads
 * back.
 */
#include "ui/hud/HouseAdNative.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/content/HouseAdContent.h"
#include "backend/headless/HeadlessPlatform.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/HouseAdManager.h"
#include "services/PublishManager.h"
#include "support/SampleVideo.h"
#include "support/SceneTestSupport.h"

namespace {

namespace fs = std::filesystem;
using backend::headless::FakeHttpService;

// The columns that all three rows have in common, with a tab at both ends to join the package part
// before and the title after. It must be defined before kData, which is built from it at start-up.
const std::string kEntry = "\tc3\tc4\tclip.mp4\t";
// Three games to promote, none installed.
const std::string kData = "H\thttps://web.example/videos\nB\t\nN\t\nx\tone\t" + kEntry + "One\tc7\nx\ttwo\t" + kEntry +
                          "Two\tc7\nx\tthree\t" + kEntry + "Three\tc7\n";

// Panels as the game builds them, over a house advert manager whose lists the
// test sets and a scripted web that serves a real clip.
class HouseAdNativeTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    // The process id and test name keep tests that run at the same time out of each other's cache.
    // The name of a parameterized test contains a slash, so the path can be one folder deeper,
    // which create_directories allows.
    cache = fs::temp_directory_path() / ("seafeast-panel-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(cache);
    fs::create_directories(cache);
    // Resolves links in the temporary path. The folder has to exist by now, or canonical throws.
    cache = fs::canonical(cache);
    platform.application->SetTemporaryCachePath(cache.string());
    auto* publish = engine::GameObject::Create("Publish")->AddComponent<PublishManager>();
    publish->domain.clear();
    publish->storeHosts = {"play.google.com"};
    engine::GameObject::Create("HouseAds")->AddComponent<HouseAdManager>();
    // Written beside the cache folder, not in it, so the cache starts empty and the panel has to
    // download the clip.
    const fs::path clip = cache.parent_path() / ("seafeast-panel-clip-" + std::to_string(::getpid()) + ".mp4");
    std::string error;
    // A failure here ends set-up and skips the test body, but TearDown still runs.
    ASSERT_TRUE(sample_video::Write(clip.string(), 2.0, 64, 36, 10, error)) << error;
    std::ifstream in(clip, std::ios::binary);
    platform.http->RespondAlways("https://web.example/videos/clip.mp4",
                                 {200, std::string(std::istreambuf_iterator<char>(in), {}), "", 0});
    fs::remove(clip);
    canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
    // Removed last, after the engine and the platform that were given this folder are down.
    fs::remove_all(cache);
  }

  // Packages named in installed are left out of the adverts. Passing false for loaded leaves the
  // manager as it is before its data is ready.
  static void UseData(bool loaded = true, const std::set<std::string, std::less<>>& installed = {}) {
    HouseAdManager::ApplyNativeData(
        HouseAdManager::ParseNativeData(kData,
                                        [installed](std::string_view package) { return installed.contains(package); }),
        loaded);
  }
  HouseAdNative* Panel() { return HouseAdContent::Build(canvas->GetTransform()); }
  static void Step(int frames, float delta = 0.05f) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }
  static std::string Title(const HouseAdNative* panel) { return panel->gameName->GetText(); }

  backend::headless::HeadlessPlatform platform;
  fs::path cache;
  engine::GameObject* canvas = nullptr;
};

struct InitCase {
  const char* name;
  bool anyToShow;
  bool loaded;
  // The active flags expected right after Init, before any frame runs, which is why even a ready
  // advert still shows the loading image.
  bool panel, ad, loading;
};

class HouseAdNativeInitTest : public HouseAdNativeTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(HouseAdNativeInitTest, ShowsOneOfThreeStates) {
  const InitCase& c = GetParam();
  // Marking all three games as installed leaves nothing to promote.
  UseData(c.loaded, c.anyToShow ? std::set<std::string, std::less<>>{}
                                 : std::set<std::string, std::less<>>{"com.velmora.one", "com.velmora.two",
                                                                      "com.velmora.three"});
  HouseAdNative* panel = Panel();
  panel->Init();
  EXPECT_EQ(panel->GetGameObject()->ActiveSelf(), c.panel);
  EXPECT_EQ(panel->ad->ActiveSelf(), c.ad);
  EXPECT_EQ(panel->loadingImage->ActiveSelf(), c.loading);
  EXPECT_FALSE(panel->commingSoonText->ActiveSelf());
  EXPECT_FALSE(panel->noAd->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(States, HouseAdNativeInitTest,
                         ::testing::Values(InitCase{"NothingToPromote", false, true, false, false, false},
                                           InitCase{"DataNotParsedYet", true, false, true, false, true},
                                           InitCase{"AnAdvert", true, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdNativeTest, TheFirstDisplayLoadsAndTheVideoPlaysInTheAdvertArea) {
  UseData();
  HouseAdNative* panel = Panel();
  panel->Init();
  EXPECT_EQ(Title(panel), "One") << "a new panel loads even when the rotation stays";
  EXPECT_EQ(PlayerPrefsManager::NativeShowNum(), 1);
  engine::VideoPlayer* video = panel->video.Get();
  EXPECT_EQ(video->GetTransform()->Parent(), nullptr) << "detached while it loads";
  EXPECT_TRUE(panel->loadingImage->ActiveSelf());

  // Ten frames of 0.05 s give the clip time to download, prepare and start, after which the video
  // joins the advert area.
  Step(10);
  EXPECT_TRUE(video->IsPlaying());
  EXPECT_EQ(video->GetTransform()->Parent(), panel->ad->GetTransform());
  EXPECT_FALSE(panel->loadingImage->ActiveSelf());
  EXPECT_EQ(panel->image->GetTexture(), video->Texture()) << "the frames show on the panel";
  const int frames = video->DecodedFrames();
  Step(10);
  EXPECT_GT(video->DecodedFrames(), frames) << "and keep coming";

  // By now the video is a child of the panel, and hiding the panel must stop the decoding, not
  // just the drawing.
  panel->GetGameObject()->SetActive(false);
  const int hidden = video->DecodedFrames();
  Step(10);
  EXPECT_EQ(video->DecodedFrames(), hidden) << "paused while the panel is hidden";
}

TEST_F(HouseAdNativeTest, AScreenClosingWhileTheVideoLoadsTakesTheVideoWithIt) {
  UseData();
  HouseAdNative* panel = Panel();
  panel->Init();
  ASSERT_EQ(panel->video->GetTransform()->Parent(), nullptr);
  // The loading video has no parent, so hiding the canvas does not reach it. The panel has to take
  // it back as a child, or it would start playing unseen.
  canvas->SetActive(false);
  EXPECT_EQ(panel->video->GetTransform()->Parent(), panel->ad->GetTransform());
  Step(20);
  EXPECT_EQ(panel->video->DecodedFrames(), 0) << "nothing plays unseen";
}

TEST_F(HouseAdNativeTest, AScreenDestroyedWhileTheVideoLoadsLeavesQuietly) {
  UseData();
  HouseAdNative* panel = Panel();
  panel->Init();
  ASSERT_EQ(panel->video->GetTransform()->Parent(), nullptr);
  // Capturing starts after Init, so only messages from the destruction and the two frames after it
  // are judged. Lines below error level are allowed.
  const engine::LogCapture log;
  engine::Destroy(canvas);
  Step(2);
  for (const engine::LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(HouseAdNativeTest, EachDisplayCountsAndAHiddenPanelNeither) {
  UseData();
  HouseAdNative* panel = Panel();
  panel->Init();
  panel->ShowAd();
  EXPECT_EQ(PlayerPrefsManager::NativeShowNum(), 2);
  canvas->SetActive(false);
  // Init and the first ShowAd made two displays; this one comes while the canvas is hidden and
  // must not add a third.
  panel->ShowAd();
  EXPECT_EQ(PlayerPrefsManager::NativeShowNum(), 2);
}

TEST_F(HouseAdNativeTest, AnEmptyTitleLeavesTheLabelAsItWas) {
  UseData();
  HouseAdNative* panel = Panel();
  panel->Init();
  ASSERT_EQ(Title(panel), "One");
  // A reload would write One over this text, so finding it unchanged shows that the second display
  // of the same entry loaded nothing.
  panel->gameName->SetText("Kept");
  panel->ShowAd();
  EXPECT_EQ(Title(panel), "Kept") << "nothing was reloaded, so nothing was written";
}

TEST_F(HouseAdNativeTest, TwoPanelsShareOneRotation) {
  UseData();
  HouseAdNative* title = Panel();
  HouseAdNative* popup = Panel();
  title->Init();
  popup->Init();
  ASSERT_EQ(Title(popup), "One");
  // The two Init calls were shows one and two, and this is the third. The next call finds the
  // three used up and moves to Two.
  title->ShowAd();
  title->ShowAd();
  EXPECT_EQ(Title(title), "Two") << "three shows of One moved the rotation on";
  EXPECT_EQ(PlayerPrefsManager::NativeIndex(), 1);
  // This panel still holds the video of One, and the index was moved by the other panel, so it has
  // to compare its own entry with the shared one.
  popup->ShowAd();
  EXPECT_EQ(Title(popup), "Two") << "the other panel loads the new entry instead of keeping its old video";
}

TEST_F(HouseAdNativeTest, ATapOpensTheStoreUnlessTheNoAdvertStateShows) {
  UseData();
  HouseAdNative* panel = Panel();
  panel->Init();
  // Switched on by hand, as Init leaves it off. While it shows, a press must neither open the
  // store nor record a click.
  panel->noAd->SetActive(true);
  panel->button->Press();
  EXPECT_TRUE(platform.application->OpenedUrls().empty());
  EXPECT_FALSE(PlayerPrefsManager::NativeClicked());

  panel->noAd->SetActive(false);
  panel->button->Press();
  // Stops the test when no link was opened, before the first element is read.
  ASSERT_EQ(platform.application->OpenedUrls().size(), 1u);
  EXPECT_EQ(platform.application->OpenedUrls()[0], "https://play.google.com/store/apps/details?id=com.velmora.one");
  EXPECT_TRUE(PlayerPrefsManager::NativeClicked());
}

TEST_F(HouseAdNativeTest, TheEndOfTheDownloadRefreshesEveryPanel) {
  UseData(false);
  HouseAdNative* panel = Panel();
  panel->Init();
  ASSERT_TRUE(panel->loadingImage->ActiveSelf());
  UseData(true);
  // Raised by the test in place of a real download. The panel must refresh from it without a
  // second Init.
  HouseAdManager::LoadNativeDataEndAction.Invoke();
  EXPECT_TRUE(panel->ad->ActiveSelf());
  EXPECT_EQ(Title(panel), "One");
}

TEST_F(HouseAdNativeTest, ABrokenVideoKeepsTheLoadingStateAndNeverCrashes) {
  // Replaces the clip from set-up with a successful answer whose body is no video, so the download
  // works and the failure comes when the file is prepared.
  platform.http->RespondAlways("https://web.example/videos/clip.mp4", {200, "not a video at all", "", 0});
  UseData();
  HouseAdNative* panel = Panel();
  panel->Init();
  // Two seconds, four times what a good clip is given above, so a panel still loading is not just
  // slow.
  Step(40);
  EXPECT_TRUE(panel->loadingImage->ActiveSelf());
  EXPECT_FALSE(panel->video->IsPrepared());
}

}  // namespace
