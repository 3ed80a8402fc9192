#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// The scene data of a AudioSource, copied whole with it.
struct AudioSourceSettings {
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool playOnAwake_ = true;
};

// Plays one clip in the scene (a loop, an ambience, a splash), plus any
// number of fire-and-forget one-shots. Playback is the back end's; the source
// keeps the state game code reads and counts its play time in real seconds,
// so a clip that does not loop stops by itself when its length has passed.
class AudioSource : public ComponentClone<AudioSource>, protected AudioSourceSettings {
 public:
  AudioSource() = default;
  // A copy takes the settings; it is not playing.
  AudioSource(const AudioSource& other);

  const std::shared_ptr<AudioClip>& GetClip() const { return clip_; }
  // A new clip stops the old one.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  // Held to 0..1.
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  // Play the clip each time the source is enabled on an active object.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from the beginning (again, if it was playing). Without a
  // clip, or on an inactive or disabled source, it is logged and nothing plays.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip.
  float PlaybackTime() const { return time_; }
  // Plays the clip once over whatever else this source plays, at the source's
  // volume times volumeScale; IsPlaying is not affected.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

  // Advances the play time by real seconds (the frame step passes the
  // frame's unscaled delta); nothing advances while the listener is paused.
  void Advance(float realSeconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
