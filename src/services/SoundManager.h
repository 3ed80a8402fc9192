#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundPool.h"
#include "engine/core/NotCopied.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "services/SoundType.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The scene data of a SoundManager, copied whole with it.
struct SoundManagerSettings {
  // Found on the children "OneShotAudio" and "LoopAudio" when not set; the
  // one-shot source is kept for the scene's sake, the loop plays on the other.
  engine::Ref<engine::AudioSource> oneShotAudioSource;
  engine::Ref<engine::AudioSource> loopAudioSource;
  // Loop clips by sound type.
  std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
  // One-shot sound files by sound type, relative to the asset root.
  std::vector<std::string> audioClipsPaths;
};

// The one place that plays the game's short effects (through a sound pool)
// and its loop (through an audio source), and owns the player's sound switch
// at run time: from its creation until the logo screen has ended it keeps
// the game silent, and it tells the rest of the game whether sound (and with
// it vibration) is off. Every operation is static, acts on the instance and
// does nothing without one; a request made while the sound is off is dropped.
class SoundManager : public engine::ComponentClone<SoundManager>, public SoundManagerSettings {
 public:
  // The volume of a delayed one-shot.
  static constexpr float defaultVolumeScale = 0.5f;
  // Streams of the one-shot pool.
  static constexpr int kPoolStreams = 6;

  SoundManager() = default;
  SoundManager(const SoundManager& other) : ComponentClone(other), SoundManagerSettings(other) {}

  static SoundManager* Instance();

  static void PlayOneShot(SoundType type, float volume);
  // After delay seconds of real time; a newer request replaces one not yet played.
  static void DelayPlayOneShot(float delay, SoundType type);
  // Loops the clip of the type; a time other than 0 stops it after that many
  // seconds of real time. A new loop cancels the stop timer of the one before.
  static void PlayLoop(float time, SoundType type);
  // After delay seconds of real time; a newer request replaces one not yet started.
  static void PlayLoop(float delay, float time, SoundType type);
  // Stops the loop, its stop timer and a delayed loop not yet started.
  static void StopLoop();
  // Stops the last one-shot and a delayed one not yet played.
  static void StopOneShot();
  static void Stop();
  static void SetVolumeLoop(float volume);
  static void SetVolumeOneShot(float volume);

  // True while the launch hold is on, or when the saved "SoundState" is not 1.
  static bool Mute();
  // Ends the launch hold: from now on the player's saved setting alone decides.
  static void RestoreSoundState();

  // The sound ids of the pool by type (0 where a file did not load) and the
  // last one-shot's stream, for tests.
  const std::array<int, kSoundTypeCount>& SoundIds() const { return soundIds_; }
  int OneShotStreamId() const { return oneShotStreamId_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayOneShotNow(SoundType type, float volume);
  void PlayLoopNow(float time, SoundType type);
  // The loop source off and silent; the timers are left alone.
  void StopLoopSource();
  engine::Sequence DelayedOneShot(float delay, SoundType type);
  engine::Sequence DelayedLoop(float delay, float time, SoundType type);
  engine::Sequence LoopStopTimer(float time);

  // The hold lives in memory only, so the saved setting is never touched and
  // survives a run that ends during the logo.
  bool holdingSoundOff_ = false;
  engine::NotCopied<std::unique_ptr<engine::SoundPool>> pool_;
  std::array<int, kSoundTypeCount> soundIds_{};
  int oneShotStreamId_ = 0;
  engine::SequenceHandle delayedOneShot_;
  engine::SequenceHandle delayedLoop_;
  engine::SequenceHandle loopStopTimer_;
};
