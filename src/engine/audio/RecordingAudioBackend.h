#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The headless audio back end: plays nothing and writes down every call with
// its arguments, so tests and headless runs can check what would have sounded.
// Loads of paths marked missing fail, as a missing file would.
class RecordingAudioBackend : public AudioBackend {
 public:
  enum class CallType {
    LoadClip,
    CreateSoundPool,
    ReleaseSoundPool,
    LoadSound,
    UnloadSound,
    PlaySound,
    SetStreamVolume,
    StopStream,
    PlaySource,
    StopSource,
    UpdateSource,
    PlayOneShot,
    SetListener,
  };

  struct Call {
    CallType type;
    int pool = 0;
    int maxStreams = 0;
    int soundId = 0;
    int streamId = 0;
    // The resource path, or the clip's name for the source calls.
    std::string path = {};
    float leftVolume = 0.0f;
    float rightVolume = 0.0f;
    int priority = 0;
    int loop = 0;
    float rate = 0.0f;
    const AudioSource* source = nullptr;
    bool sourceLoop = false;
    bool sourceMute = false;
    bool paused = false;
  };

  const std::vector<Call>& Calls() const { return calls_; }
  int Count(CallType type) const;
  // The last call of that type, or null.
  const Call* Last(CallType type) const;
  void ClearCalls() { calls_.clear(); }

  // Loads of this path (clip or sound) fail from now on.
  void MarkMissing(std::string path) { missing_.push_back(std::move(path)); }
  // The length given to clips loaded from now on.
  void SetClipLength(float seconds) { clipLength_ = seconds; }

  bool LoadClip(AudioClip& clip, std::string_view resourcePath) override;
  int CreateSoundPool(int maxStreams) override;
  void ReleaseSoundPool(int pool) override;
  int LoadSound(int pool, std::string_view resourcePath) override;
  bool UnloadSound(int pool, int soundId) override;
  int PlaySound(int pool, int soundId, float leftVolume, float rightVolume, int priority, int loop,
                float rate) override;
  void SetStreamVolume(int pool, int streamId, float leftVolume, float rightVolume) override;
  void StopStream(int pool, int streamId) override;
  void PlaySource(const AudioSource& source) override;
  void StopSource(const AudioSource& source) override;
  void UpdateSource(const AudioSource& source) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
  void SetListener(float volume, bool paused) override;

 private:
  bool IsMissing(std::string_view path) const;
  void RecordSource(CallType type, const AudioSource& source);

  std::vector<Call> calls_;
  std::vector<std::string> missing_;
  float clipLength_ = 1.0f;
};

}  // namespace engine
