/*
 * Each back end call becomes one Call entry, appended in the order of arrival, and Count and Last
 * search that list. Pools, sounds, streams and clip handles draw their ids from the base class's
 * single counter, so no two of them share a number. Pool, sound and stream ids passed in are
 * recorded as they come, without a check that they were handed out.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

int RecordingAudioBackend::Count(CallType type) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [type](const Call& call) { return call.type == type; }));
}

// The pointer leads into the call list, so the next recorded call or ClearCalls can invalidate it;
// copy the entry to keep it.
const RecordingAudioBackend::Call* RecordingAudioBackend::Last(CallType type) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->type == type) return &*it;
  }
  return nullptr;
}

// Matches the whole path exactly, so it has to be marked in the same spelling as it is loaded.
bool RecordingAudioBackend::IsMissing(std::string_view path) const {
  return std::find(missing_.begin(), missing_.end(), path) != missing_.end();
}

bool RecordingAudioBackend::LoadClip(AudioClip& clip, std::string_view resourcePath) {
  // Recorded before the missing check, so failed loads count as calls too. The entry itself does
  // not tell whether the load succeeded.
  calls_.push_back(Call{.type = CallType::LoadClip, .path = std::string(resourcePath)});
  if (IsMissing(resourcePath)) return false;
  clip.SetLength(clipLength_);
  clip.SetNativeHandle(static_cast<std::uintptr_t>(NextId()));
  return true;
}

int RecordingAudioBackend::CreateSoundPool(int maxStreams) {
  const int pool = NextId();
  calls_.push_back(Call{.type = CallType::CreateSoundPool, .pool = pool, .maxStreams = maxStreams});
  return pool;
}

void RecordingAudioBackend::ReleaseSoundPool(int pool) {
  calls_.push_back(Call{.type = CallType::ReleaseSoundPool, .pool = pool});
}

int RecordingAudioBackend::LoadSound(int pool, std::string_view resourcePath) {
  // The id is settled first because the entry stores it; a missing path is recorded with sound id
  // 0, the failure value, and uses up no id.
  const int soundId = IsMissing(resourcePath) ? 0 : NextId();
  calls_.push_back(Call{.type = CallType::LoadSound,
                        .pool = pool,
                        .soundId = soundId,
                        .path = std::string(resourcePath)});
  return soundId;
}

bool RecordingAudioBackend::UnloadSound(int pool, int soundId) {
  calls_.push_back(Call{.type = CallType::UnloadSound, .pool = pool, .soundId = soundId});
  return true;
}

int RecordingAudioBackend::PlaySound(int pool, int soundId, float leftVolume, float rightVolume,
                                     int priority, int loop, float rate) {
  const int streamId = NextId();
  // Designated initialisers must follow the order in which Call declares its fields; those left
  // out keep their defaults.
  calls_.push_back(Call{.type = CallType::PlaySound,
                        .pool = pool,
                        .soundId = soundId,
                        .streamId = streamId,
                        .leftVolume = leftVolume,
                        .rightVolume = rightVolume,
                        .priority = priority,
                        .loop = loop,
                        .rate = rate});
  return streamId;
}

void RecordingAudioBackend::SetStreamVolume(int pool, int streamId, float leftVolume,
                                            float rightVolume) {
  calls_.push_back(Call{.type = CallType::SetStreamVolume,
                        .pool = pool,
                        .streamId = streamId,
                        .leftVolume = leftVolume,
                        .rightVolume = rightVolume});
}

void RecordingAudioBackend::StopStream(int pool, int streamId) {
  calls_.push_back(Call{.type = CallType::StopStream, .pool = pool, .streamId = streamId});
}

// Copies the settings as they are at the call, so later changes to the source do not alter the
// entry. Mute is kept apart: a muted source at volume 0.5 is recorded with 0.5 and sourceMute
// true. The source pointer is not owned and may outlive its source, so use it for identity only.
void RecordingAudioBackend::RecordSource(CallType type, const AudioSource& source) {
  const AudioClip* clip = source.GetClip().get();
  calls_.push_back(Call{.type = type,
                        .path = clip ? clip->Name() : std::string(),
                        .leftVolume = source.Volume(),
                        .rightVolume = source.Volume(),
                        .source = &source,
                        .sourceLoop = source.Loop(),
                        .sourceMute = source.Mute()});
}

void RecordingAudioBackend::PlaySource(const AudioSource& source) {
  RecordSource(CallType::PlaySource, source);
}

void RecordingAudioBackend::StopSource(const AudioSource& source) {
  RecordSource(CallType::StopSource, source);
}

void RecordingAudioBackend::UpdateSource(const AudioSource& source) {
  RecordSource(CallType::UpdateSource, source);
}

void RecordingAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip,
                                        float volumeScale) {
  // Stores the scale alone, not multiplied by the source's volume: a source at 0.5 with scale 0.8
  // is recorded as 0.8. The path is the name of the one-shot's clip, not of the clip set on the
  // source.
  calls_.push_back(Call{.type = CallType::PlayOneShot,
                        .path = clip.Name(),
                        .leftVolume = volumeScale,
                        .rightVolume = volumeScale,
                        .source = &source,
                        .sourceLoop = source.Loop(),
                        .sourceMute = source.Mute()});
}

void RecordingAudioBackend::SetListener(float volume, bool paused) {
  // There is one master volume, so both sides carry the same value.
  calls_.push_back(Call{.type = CallType::SetListener,
                        .leftVolume = volume,
                        .rightVolume = volume,
                        .paused = paused});
}

}  // namespace engine
