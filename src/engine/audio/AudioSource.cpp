/*
 * The source keeps its own playing flag and clock beside the back end's playback. Play and Stop
 * change that state first and then tell the back end, while Update moves the clock and ends a clip
 * that does not loop. Setting changes are forwarded only during playback, since PlaySource hands
 * over the whole source anyway.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other) : ComponentClone<AudioSource>(other), AudioSourceSettings(other) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Stops before the swap, so the back end still sees the old clip in StopSource.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  if (playing_) AudioBackend::Current().UpdateSource(*this);
}

void AudioSource::SetVolume(float volume) {
  volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
  // Compared after clamping, so setting 1.5 on a source at 1 sends nothing.
  if (volume == volume_) return;
  volume_ = volume;
  if (playing_) AudioBackend::Current().UpdateSource(*this);
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  if (playing_) AudioBackend::Current().UpdateSource(*this);
}

void AudioSource::Play() {
  // Named only for a warning: a long name copied on every play is a heap block.
  const auto name = [this] {
    const GameObject* object = GetGameObject();
    return object ? object->Name() : std::string();
  };
  if (!clip_) {
    Log::Warning("AudioSource on '" + name() + "' has no clip to play");
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source on '" + name() + "'");
    return;
  }
  playing_ = true;
  time_ = 0.0f;
  AudioBackend::Current().PlaySource(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0.0f;
  AudioBackend::Current().StopSource(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource.PlayOneShot was called with no clip");
    return;
  }
  if (!IsActiveAndEnabled()) return;
  // Only the lower end is limited; a scale above 1 is passed on.
  volumeScale = std::isnan(volumeScale) ? 0.0f : Mathf::Max(0.0f, volumeScale);
  AudioBackend::Current().PlayOneShot(*this, *clip, volumeScale);
}

void AudioSource::Advance(float realSeconds) {
  // Written as a negated comparison so that a NaN step is refused as well.
  if (!playing_ || AudioListener::Pause() || !(realSeconds > 0.0f)) return;
  time_ += realSeconds;
  const float length = clip_ ? clip_->Length() : 0.0f;
  if (loop_) {
    // Keeps the time inside the clip even after a long frame: 5.5 seconds in a clip of 2 gives
    // 1.5. A length of 0 is left out because fmod would return NaN.
    if (length > 0.0f) time_ = std::fmod(time_, length);
    return;
  }
  if (time_ >= length) {
    // The back end has finished the clip by itself; only the state changes.
    playing_ = false;
    time_ = 0.0f;
  }
}

void AudioSource::OnEnable() {
  // The clip is checked here so that enabling a source without one logs no warning.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() { Advance(Time::UnscaledDeltaTime()); }

}  // namespace engine
