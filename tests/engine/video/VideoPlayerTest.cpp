/*
 * Plays a small generated clip through VideoPlayer and checks when it prepares, how many frames it
 * decodes and what it logs. Most tests own a player directly and pass time to it with Advance,
 * while the scene test lets Runtime::Step do so. The decoded frame count is the main measure, and
 * it includes the frame shown on preparing. A parameterised suite feeds the same player files that
 * cannot be played.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/SampleVideo.h"
#include "support/SceneTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::VideoPlayer;

constexpr int kFps = 10;
constexpr double kSeconds = 2.0;
// Has to equal kFps * kSeconds, 10 * 2 = 20, because the loop test counts passes of the clip with
// it.
constexpr int kClipFrames = 20;

// A real two-second clip written for the test, and room for broken files.
class VideoPlayerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The random suffix keeps tests that run at the same time in separate processes out of each
    // other's folder, which TearDown deletes whole.
    folder_ = fs::temp_directory_path() / ("sf-video-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    clip_ = (folder_ / "promo.mp4").string();
    std::string error;
    // A fatal failure here makes gtest skip the test body, so no test runs without its clip.
    ASSERT_TRUE(sample_video::Write(clip_, kSeconds, 64, 48, kFps, error)) << error;
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(folder_);
  }

  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = (folder_ / name).string();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned. Binary mode keeps them unchanged on every platform.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Returns a copy, so that a picture taken now can be compared with the texture after later
  // frames have replaced it. The player must have a texture.
  static std::vector<std::uint8_t> Pixels(const VideoPlayer& player) {
    const auto pixels = player.Texture()->Pixels();
    return {pixels.begin(), pixels.end()};
  }

  fs::path folder_;
  std::string clip_;
};

TEST_F(VideoPlayerTest, AClipPreparesWithItsFirstFrameInItsOwnTexture) {
  VideoPlayer player;
  player.SetSource(clip_);
  EXPECT_FALSE(player.IsPrepared()) << "nothing prepares before it is asked to";
  player.Play();
  ASSERT_TRUE(player.IsPrepared());
  EXPECT_TRUE(player.IsPlaying());
  ASSERT_NE(player.Texture(), nullptr);
  EXPECT_EQ(player.Texture()->Width(), 64);
  EXPECT_EQ(player.Texture()->Height(), 48);
  // Preparing decodes one frame, which is why the counts expected in the other tests start from 1.
  EXPECT_EQ(player.DecodedFrames(), 1);
  const auto pixels = Pixels(player);
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v != 0; }))
      << "the first frame is on the texture as soon as the clip is prepared";
}

TEST_F(VideoPlayerTest, FramesFollowRealTimeAndTheClipLoops) {
  VideoPlayer player;
  player.SetSource(clip_);
  player.Play();
  const auto first = Pixels(player);
  const std::uint64_t revision = player.Texture()->Revision();

  player.Advance(1.0 / kFps);
  EXPECT_EQ(player.DecodedFrames(), 2);
  EXPECT_GT(player.Texture()->Revision(), revision);
  EXPECT_NE(Pixels(player), first) << "the bar has moved";

  // Two and a half passes of the clip, a frame's time at a time.
  for (int i = 0; i < kClipFrames * 5 / 2; ++i) player.Advance(1.0 / kFps);
  EXPECT_TRUE(player.IsPrepared()) << "the end of the clip starts it over";
  // One frame came from Play, one from the first Advance and 20 * 5 / 2 = 50 from the loop, 52 in
  // all. The count runs on when the clip starts over.
  EXPECT_EQ(player.DecodedFrames(), 2 + kClipFrames * 5 / 2);
}

TEST_F(VideoPlayerTest, SpeedPauseAndALongFrameDecodeOnlyWhatIsDue) {
  VideoPlayer player;
  player.SetSource(clip_);
  player.Play();
  player.SetPlaybackSpeed(0.0f);
  player.Advance(1.0);
  EXPECT_EQ(player.DecodedFrames(), 1) << "speed 0 holds the picture";

  player.SetPlaybackSpeed(1.0f);
  player.Pause();
  player.Advance(1.0);
  EXPECT_EQ(player.DecodedFrames(), 1);

  player.Play();
  // Ten seconds at 10 frames a second make 100 frames due at once, but a single Advance decodes no
  // more than kMaxFramesPerUpdate.
  player.Advance(10.0);
  EXPECT_EQ(player.DecodedFrames(), 1 + VideoPlayer::kMaxFramesPerUpdate) << "a backlog is skipped, not decoded";
}

// The file is made through a function pointer because the parameters are built before any fixture
// exists. The test body calls it once SetUp has written the folder and the clip.
struct BrokenCase {
  const char* name;
  // Writes the file the player is given; returns its path.
  std::string (*make)(VideoPlayerTest& test, const std::string& clip);
};

// Write is protected in the base fixture. The using declaration makes it public, so the lambdas
// below can call it after casting the fixture to this class; the cast holds because the test
// passes itself.
class VideoPlayerBrokenTest : public VideoPlayerTest, public ::testing::WithParamInterface<BrokenCase> {
 public:
  using VideoPlayerTest::Write;
};

TEST_P(VideoPlayerBrokenTest, NeverPreparesAndSaysWhyOnce) {
  const std::string path = GetParam().make(*this, clip_);
  engine::LogCapture log;
  VideoPlayer player;
  player.SetSource(path);
  // Five rounds of asking to play the same bad source may add only one line to the log.
  for (int i = 0; i < 5; ++i) {
    player.Play();
    player.Advance(0.2);
  }
  EXPECT_FALSE(player.IsPrepared());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(log.Count("VideoPlayer: cannot play"), 1) << "a panel asking again every 0.2 s does not fill the log";
}

INSTANTIATE_TEST_SUITE_P(
    Files, VideoPlayerBrokenTest,
    ::testing::Values(
        BrokenCase{"Missing", [](VideoPlayerTest&, const std::string& clip) { return clip + ".gone"; }},
        BrokenCase{"Folder",
                   [](VideoPlayerTest&, const std::string& clip) { return fs::path(clip).parent_path().string(); }},
        BrokenCase{"Empty", [](VideoPlayerTest& t, const std::string&) {
                     return static_cast<VideoPlayerBrokenTest&>(t).Write("empty.mp4", "");
                   }},
        BrokenCase{"Text", [](VideoPlayerTest& t, const std::string&) {
                     return static_cast<VideoPlayerBrokenTest&>(t).Write("text.mp4", "not really a video");
                   }},
        BrokenCase{"Truncated",
                   [](VideoPlayerTest& t, const std::string& clip) {
                     std::ifstream in(clip, std::ios::binary);
                     std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                     // Keeps the first third of the real clip, so the file starts like a playable
                     // one and breaks off early.
                     return static_cast<VideoPlayerBrokenTest&>(t).Write("cut.mp4", bytes.substr(0, bytes.size() / 3));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoPlayerTest, WithoutASourceNothingPrepares) {
  engine::LogCapture log;
  VideoPlayer player;
  player.Play();
  // Play without a source stays silent, while an explicit Prepare reports it, once for the two
  // calls below.
  EXPECT_TRUE(log.Lines().empty()) << "a player waiting for its download is no fault";
  player.Prepare();
  player.Prepare();
  EXPECT_FALSE(player.IsPrepared());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(log.Count("VideoPlayer: no source"), 1);
}

TEST_F(VideoPlayerTest, StopAndANewSourceStartOver) {
  VideoPlayer player;
  player.SetSource(clip_ + ".gone");
  player.Play();
  ASSERT_FALSE(player.IsPrepared());

  // A failed source is tried again once it changes: the download has arrived.
  player.SetSource(clip_);
  player.Play();
  ASSERT_TRUE(player.IsPlaying());

  // Stop also drops the prepared state, so the next Play has to prepare the clip again. The source
  // is kept and need not be set a second time.
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.IsPrepared());
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, PlaybackSpeedIsClamped) {
  struct Case {
    float speed;
    float expected;
  };
  VideoPlayer player;
  engine::LogCapture log;
  // Speeds are held between 0 and 10: -1 becomes 0 and 50 becomes 10. Only these two log a line,
  // since 0 itself is a valid speed.
  for (const Case c : {Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{2.5f, 2.5f}, Case{-1.0f, 0.0f},
                       Case{50.0f, 10.0f}}) {
    player.SetPlaybackSpeed(c.speed);
    EXPECT_EQ(player.PlaybackSpeed(), c.expected) << c.speed;
  }
  EXPECT_EQ(log.Count("playback speed"), 2);
}

TEST_F(VideoPlayerTest, InASceneItDrawsOnItsImageAndHoldsWhileHidden) {
  auto* canvas = engine::GameObject::Create<engine::RectTransform>("Video");
  auto* image = canvas->AddComponent<engine::RawImage>();
  auto* player = canvas->AddComponent<VideoPlayer>();
  player->SetTargetImage(image);
  player->SetSource(clip_);
  player->Play();
  EXPECT_EQ(image->GetTexture(), player->Texture());

  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.05f);
  const int shown = player->DecodedFrames();
  // Ten steps of 0.05 s make 0.5 s, in which five frames fall due. With the one decoded by Play
  // that is six.
  EXPECT_EQ(shown, 6) << "half a second at 10 frames a second, after the first";

  canvas->SetActive(false);
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.05f);
  EXPECT_EQ(player->DecodedFrames(), shown) << "a hidden player does not decode";

  canvas->SetActive(true);
  for (int i = 0; i < 2; ++i) engine::Runtime::Step(0.05f);
  // Two steps make 0.1 s, the time of one frame. The half second spent hidden is not caught up, or
  // the count would jump further.
  EXPECT_EQ(player->DecodedFrames(), shown + 1) << "and goes on where it stopped";
}

TEST_F(VideoPlayerTest, ACopyTakesTheSettingsButNotThePlayback) {
  VideoPlayer player;
  player.SetSource(clip_);
  player.SetPlaybackSpeed(2.0f);
  player.Play();
  ASSERT_TRUE(player.IsPlaying());

  // The source and speed carry over, but the copy has no texture and is not prepared, although the
  // original is playing at that moment.
  const VideoPlayer copy(player);
  EXPECT_EQ(copy.Source(), clip_);
  EXPECT_EQ(copy.PlaybackSpeed(), 2.0f);
  EXPECT_FALSE(copy.IsPrepared());
  EXPECT_EQ(copy.Texture(), nullptr);
}

}  // namespace
