#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend;

// Short sound effects loaded once and played on a fixed number of streams,
// each play with its own volume, priority, repeat count and rate. The mixing
// is the back end's; this checks the requests and keeps track of the loaded
// sounds. Ids are positive; 0 is returned for a failed load or play.
class SoundPool {
 public:
  static constexpr float MinRate = 0.5f;
  static constexpr float MaxRate = 2.0f;

  // At least one stream; the pool lives in the back end current at creation.
  explicit SoundPool(int maxStreams);
  ~SoundPool();
  SoundPool(const SoundPool&) = delete;
  SoundPool& operator=(const SoundPool&) = delete;

  // A plain relative resource path ("Sounds/Button.ogg"); anything else is refused.
  int Load(std::string_view resourcePath);
  bool Unload(int soundId);
  // Volumes are held to 0..1 and the rate to 0.5..2; loop 0 plays once, n
  // repeats n more times, -1 repeats until stopped.
  int Play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate);
  void SetVolume(int streamId, float leftVolume, float rightVolume);
  // An unknown or finished stream is ignored.
  void Stop(int streamId);

  int MaxStreams() const { return maxStreams_; }
  bool IsLoaded(int soundId) const;

 private:
  std::shared_ptr<AudioBackend> backend_;
  int pool_ = 0;
  int maxStreams_;
  std::vector<int> sounds_;
};

}  // namespace engine
