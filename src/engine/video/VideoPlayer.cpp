#include "engine/video/VideoPlayer.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

VideoPlayer::VideoPlayer(const VideoPlayer& other) : ComponentClone<VideoPlayer>(other), VideoPlayerSettings(other) {}

void VideoPlayer::SetSource(std::string path) {
  if (path == source_) return;
  source_ = std::move(path);
  preparing_ = false;
  playRequested_ = false;
  prepared_ = false;
}

void VideoPlayer::Prepare() {
  if (source_.empty()) {
    Log::Error("VideoPlayer: no source to prepare");
    return;
  }
  preparing_ = true;
}

bool VideoPlayer::IsPrepared() const {
  if (!prepared_ && preparing_) {
    std::error_code error;
    prepared_ = std::filesystem::is_regular_file(source_, error);
  }
  return prepared_;
}

void VideoPlayer::Play() {
  if (!preparing_) Prepare();
  if (preparing_) playRequested_ = true;
}

void VideoPlayer::Stop() {
  playRequested_ = false;
  preparing_ = false;
  prepared_ = false;
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
  if (!(speed >= 0.0f && speed <= 10.0f)) {
    Log::Warning("VideoPlayer: playback speed " + std::to_string(speed) + " is outside 0..10");
    speed = speed > 10.0f ? 10.0f : 0.0f;
  }
  playbackSpeed_ = speed;
}

}  // namespace engine
