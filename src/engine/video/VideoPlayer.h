#pragma once

#include <memory>
#include <string>

#include "engine/core/NotCopied.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class RawImage;

// The scene data of a VideoPlayer, copied whole with it.
struct VideoPlayerSettings {
  std::string source_;
  float playbackSpeed_ = 1.0f;
  // Shows the frames; may be empty (the frames are still decoded).
  Ref<RawImage> targetImage;
};

// Plays a local video file into a texture of its own, which it hands to its
// target image. Frames advance in real time while the player's object is
// active, so a hidden player holds its picture; after the last frame it
// starts over. A missing or broken file is never prepared: it is logged once
// and the player shows nothing.
class VideoPlayer : public ComponentClone<VideoPlayer>, protected VideoPlayerSettings {
 public:
  // Frames decoded in one update at most; a player further behind skips ahead.
  static constexpr int kMaxFramesPerUpdate = 3;

  VideoPlayer() = default;
  // Copies the settings (source, speed, target), not the playback state.
  VideoPlayer(const VideoPlayer& other);

  // A new source must be prepared again; a player asked to play goes on
  // asking, so it plays the new source once prepared.
  void SetSource(std::string path);
  const std::string& Source() const { return source_; }

  // Opens the source and shows its first frame; IsPrepared tells whether
  // that worked. A source that failed is tried again only once it changes,
  // or after Stop.
  void Prepare();
  bool IsPrepared() const { return prepared_; }
  // Prepares when needed and plays once prepared; without a source it waits for one.
  void Play();
  // Holds the current frame.
  void Pause();
  // Stops playback and lets go of the file.
  void Stop();
  bool IsPlaying() const { return playing_ && prepared_; }

  // 1 is normal speed; values outside 0..10 are logged and clamped.
  void SetPlaybackSpeed(float speed);
  float PlaybackSpeed() const { return playbackSpeed_; }

  // The image the frames show on; null keeps them off screen.
  void SetTargetImage(RawImage* image);
  RawImage* TargetImage() const { return targetImage.Get(); }
  // The picture of the current frame: made when the source is prepared, null before.
  const std::shared_ptr<Texture2D>& Texture() const { return texture_.Get(); }
  // Frames decoded since the source was prepared (the first one included).
  int DecodedFrames() const { return decodedFrames_; }
  // Seconds of the video played since it was prepared, loops included.
  double PlayedSeconds() const { return playedSeconds_; }

  // Advances playback by time scale-free seconds; Update calls it with the
  // frame's unscaled delta.
  void Advance(double seconds);

  void Update() override;
  void OnDestroy() override;

 private:
  void Fail(const std::string& why);
  bool DecodeFrame();
  void ShowOnTarget();

  NotCopied<std::unique_ptr<VideoDecoder>> decoder_;
  NotCopied<std::shared_ptr<Texture2D>> texture_;
  bool prepared_ = false;
  bool playing_ = false;
  // The source could not be played; cleared by a new source or Stop.
  bool failed_ = false;
  double untilNextFrame_ = 0.0;
  double playedSeconds_ = 0.0;
  int decodedFrames_ = 0;
};

}  // namespace engine
