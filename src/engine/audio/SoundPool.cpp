/*
 * Checks and clamps sound requests before handing them to the shared audio back end. Load records
 * the ids it gets back, and Play and Unload accept only ids in that record. When no pool could be
 * made pool_ is 0: Load then fails, the record stays empty and Play refuses whatever id it is
 * given.
 */
#include "engine/audio/SoundPool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ResourcePathCheck.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// NaN becomes 0, so a volume that is not a number plays silent.
float Volume(float volume) { return std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume); }

}  // namespace

SoundPool::SoundPool(int maxStreams)
    : backend_(AudioBackend::CurrentShared()), maxStreams_(maxStreams) {
  if (maxStreams_ < 1) {
    Log::Warning("SoundPool: " + std::to_string(maxStreams) + " streams asked for, using 1");
    maxStreams_ = 1;
  }
  pool_ = backend_->CreateSoundPool(maxStreams_);
  if (pool_ == 0) Log::Warning("SoundPool: the audio back end could not make a pool");
}

SoundPool::~SoundPool() {
  if (pool_ != 0) backend_->ReleaseSoundPool(pool_);
}

int SoundPool::Load(std::string_view resourcePath) {
  if (pool_ == 0) return 0;
  if (!IsSafeResourcePath(resourcePath)) {
    Log::Warning("SoundPool.Load: refused resource path \"" + std::string(resourcePath) + "\"");
    return 0;
  }
  const int soundId = backend_->LoadSound(pool_, resourcePath);
  if (soundId <= 0) {
    Log::Warning("SoundPool.Load: cannot load \"" + std::string(resourcePath) + "\"");
    return 0;
  }
  sounds_.push_back(soundId);
  return soundId;
}

// The id is forgotten even when the back end reports failure. One call takes out one entry, and
// finding an entry proves that pool_ is not 0.
bool SoundPool::Unload(int soundId) {
  const auto found = std::find(sounds_.begin(), sounds_.end(), soundId);
  if (found == sounds_.end()) return false;
  sounds_.erase(found);
  return backend_->UnloadSound(pool_, soundId);
}

bool SoundPool::IsLoaded(int soundId) const {
  return std::find(sounds_.begin(), sounds_.end(), soundId) != sounds_.end();
}

int SoundPool::Play(int soundId, float leftVolume, float rightVolume, int priority, int loop,
                    float rate) {
  if (!IsLoaded(soundId)) {
    Log::Warning("SoundPool.Play: sound " + std::to_string(soundId) + " is not loaded");
    return 0;
  }
  // -1 is the lowest count with a meaning, so -3 becomes 0 and the sound ends after one play.
  if (loop < -1) {
    Log::Warning("SoundPool.Play: loop count " + std::to_string(loop) + " is invalid, playing once");
    loop = 0;
  }
  if (priority < 0) priority = 0;
  // NaN gives the normal rate of 1; otherwise 3 becomes 2 and 0.1 becomes 0.5.
  rate = std::isnan(rate) ? 1.0f : Mathf::Clamp(rate, MinRate, MaxRate);
  const int streamId =
      backend_->PlaySound(pool_, soundId, Volume(leftVolume), Volume(rightVolume), priority, loop, rate);
  return streamId > 0 ? streamId : 0;
}

void SoundPool::SetVolume(int streamId, float leftVolume, float rightVolume) {
  if (streamId <= 0) return;
  backend_->SetStreamVolume(pool_, streamId, Volume(leftVolume), Volume(rightVolume));
}

void SoundPool::Stop(int streamId) {
  if (streamId <= 0) return;
  backend_->StopStream(pool_, streamId);
}

}  // namespace engine
