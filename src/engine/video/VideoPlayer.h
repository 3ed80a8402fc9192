#pragma once

#include <string>

#include "engine/resources/Texture2D.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// The scene data of a VideoPlayer, copied whole with it.
struct VideoPlayerSettings {
  std::string source_;
  float playbackSpeed_ = 1.0f;
  Texture2D* targetTexture_ = nullptr;
};

// Plays a local video file into a texture. There is no decoder yet: a player
// counts as prepared as soon as its source file exists, and draws nothing.
class VideoPlayer : public ComponentClone<VideoPlayer>, protected VideoPlayerSettings {
 public:
  VideoPlayer() = default;
  // Copies the settings (source, speed, target), not the playback state.
  VideoPlayer(const VideoPlayer& other);

  // A new source stops playback and must be prepared again.
  void SetSource(std::string path);
  const std::string& Source() const { return source_; }

  // Starts getting the source ready; IsPrepared tells when it is.
  void Prepare();
  // True once preparing has begun and the source file exists.
  bool IsPrepared() const;
  // Prepares when needed and plays as soon as the source is ready.
  void Play();
  // Stops playback and lets go of the prepared source.
  void Stop();
  bool IsPlaying() const { return playRequested_ && IsPrepared(); }

  // 1 is normal speed; values outside 0..10 are logged and clamped.
  void SetPlaybackSpeed(float speed);
  float PlaybackSpeed() const { return playbackSpeed_; }

  // Where frames go; not owned, may be null.
  void SetTargetTexture(Texture2D* texture) { targetTexture_ = texture; }
  Texture2D* TargetTexture() const { return targetTexture_; }

 private:

  bool preparing_ = false;
  bool playRequested_ = false;
  // Found once, kept until the source changes or playback stops.
  mutable bool prepared_ = false;
};

}  // namespace engine
