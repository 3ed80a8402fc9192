#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace backend::desktop {

// The engine's audio through SDL2_mixer: sound pools of short samples
// played by id on mixer channels (each pool holds at most its number of
// streams; a full pool gives way to a new play of the same or higher
// priority by stopping its weakest stream), audio sources looping or
// playing once, one-shots, and the listener's master volume and pause.
// Files load from the resource folder (WAV or OGG); a missing file is
// logged once and a short generated tone plays in its place, so the game
// sounds without shipping audio. Playback rates are not supported by the
// mixer and are ignored. Without an audio device it plays nothing and
// behaves like the silent base.
class MixerAudioBackend : public engine::AudioBackend {
 public:
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  bool IsOpen() const { return open_; }

  bool LoadClip(engine::AudioClip& clip, std::string_view resourcePath) override;
  int CreateSoundPool(int maxStreams) override;
  void ReleaseSoundPool(int pool) override;
  int LoadSound(int pool, std::string_view resourcePath) override;
  bool UnloadSound(int pool, int soundId) override;
  int PlaySound(int pool, int soundId, float leftVolume, float rightVolume, int priority, int loop,
                float rate) override;
  void SetStreamVolume(int pool, int streamId, float leftVolume, float rightVolume) override;
  void StopStream(int pool, int streamId) override;
  void PlaySource(const engine::AudioSource& source) override;
  void StopSource(const engine::AudioSource& source) override;
  void UpdateSource(const engine::AudioSource& source) override;
  void PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale) override;
  void SetListener(float volume, bool paused) override;

  // For tests: whether the stream (ids are unique across pools) or source is
  // sounding now, and its mixer volume (0..128; -1 when it is not sounding).
  bool IsStreamPlaying(int streamId) const;
  bool IsSourcePlaying(const engine::AudioSource& source) const;
  int StreamVolume(int streamId) const;
  int SourceVolume(const engine::AudioSource& source) const;
  bool IsPaused() const { return paused_; }

 private:
  struct Sample {
    int id = 0;
    int pool = 0;  // 0 for clips
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> generated;
    float seconds = 0.0f;
  };
  // What plays on a mixer channel.
  struct Voice {
    enum class Kind : std::uint8_t { None, Stream, Source, OneShot };
    Kind kind = Kind::None;
    int id = 0;
    int pool = 0;
    int priority = 0;
    std::uint64_t started = 0;
    const engine::AudioSource* source = nullptr;
    float volume = 1.0f;
    float left = 1.0f;
    float right = 1.0f;
  };
  struct Pool {
    int id = 0;
    int maxStreams = 1;
  };

  std::unique_ptr<Sample> Load(std::string_view resourcePath, float generatedSeconds);
  const Sample* FindSample(int id) const;
  int StartVoice(Mix_Chunk* chunk, int loops, const Voice& voice);
  // The channel of the voice if it still sounds there, else -1; pool -1 matches any.
  int ChannelOf(Voice::Kind kind, int id, int pool) const;
  int ChannelOfSource(const engine::AudioSource& source) const;
  void ApplyVolume(int channel) const;
  bool Sounding(int channel) const;

  bool open_ = false;
  int frequency_ = 44100;
  float master_ = 1.0f;
  bool paused_ = false;
  std::uint64_t playCount_ = 0;
  std::vector<std::unique_ptr<Sample>> samples_;
  std::vector<Pool> pools_;
  std::vector<Voice> voices_;  // one per mixer channel
  std::vector<std::string> reportedMissing_;
};

}  // namespace backend::desktop
