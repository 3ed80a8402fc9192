#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace {

using engine::VideoPlayer;

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("sf-video-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
    file_ = (folder_ / "promo.mp4").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void CreateFile() const { std::ofstream(file_, std::ios::binary) << "not really a video"; }

  std::filesystem::path folder_;
  std::string file_;
};

TEST_F(VideoPlayerTest, PreparedOnceTheSourceFileExists) {
  VideoPlayer player;
  player.SetSource(file_);
  EXPECT_FALSE(player.IsPrepared()) << "nothing prepares before it is asked to";
  player.Play();
  EXPECT_FALSE(player.IsPrepared());
  EXPECT_FALSE(player.IsPlaying());

  CreateFile();
  EXPECT_TRUE(player.IsPrepared());
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, AnExistingFileIsPreparedRightAfterPrepare) {
  CreateFile();
  VideoPlayer player;
  player.SetSource(file_);
  player.Prepare();
  EXPECT_TRUE(player.IsPrepared());
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, StopAndANewSourceStartOver) {
  CreateFile();
  VideoPlayer player;
  player.SetSource(file_);
  player.Play();
  ASSERT_TRUE(player.IsPlaying());

  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.IsPrepared());

  player.Play();
  ASSERT_TRUE(player.IsPlaying());
  player.SetSource((folder_ / "other.mp4").string());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.IsPrepared());
}

TEST_F(VideoPlayerTest, WithoutASourceNothingPrepares) {
  engine::LogCapture log;
  VideoPlayer player;
  player.Play();
  EXPECT_FALSE(player.IsPrepared());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(log.Contains("VideoPlayer: no source"));

  // A folder of that name is not a video.
  player.SetSource(folder_.string());
  player.Play();
  EXPECT_FALSE(player.IsPrepared());
}

TEST_F(VideoPlayerTest, PlaybackSpeedIsClamped) {
  struct Case {
    float speed;
    float expected;
  };
  VideoPlayer player;
  engine::LogCapture log;
  for (const Case c : {Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{2.5f, 2.5f}, Case{-1.0f, 0.0f},
                       Case{50.0f, 10.0f}}) {
    player.SetPlaybackSpeed(c.speed);
    EXPECT_EQ(player.PlaybackSpeed(), c.expected) << c.speed;
  }
  EXPECT_EQ(log.Count("playback speed"), 2);
}

TEST_F(VideoPlayerTest, ACopyTakesTheSettingsButNotThePlayback) {
  CreateFile();
  engine::Texture2D target("video", 4, 4);
  VideoPlayer player;
  player.SetSource(file_);
  player.SetPlaybackSpeed(2.0f);
  player.SetTargetTexture(&target);
  player.Play();
  ASSERT_TRUE(player.IsPlaying());

  const VideoPlayer copy(player);
  EXPECT_EQ(copy.Source(), file_);
  EXPECT_EQ(copy.PlaybackSpeed(), 2.0f);
  EXPECT_EQ(copy.TargetTexture(), &target);
  EXPECT_FALSE(copy.IsPrepared());
  EXPECT_FALSE(copy.IsPlaying());
}

}  // namespace
