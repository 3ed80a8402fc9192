/*
 * Volume and pause live in one static state, created on first use, and each setter sends both
 * values to the current back end, because SetListener takes them together.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct ListenerState {
  float volume = 1.0f;
  bool paused = false;
};

ListenerState& State() {
  static ListenerState state;
  static const bool registered = [] {
    StaticResets::Register([] { AudioListener::Reset(); });
    return true;
  }();
  (void)registered;
  return state;
}

}  // namespace

float AudioListener::Volume() { return State().volume; }

void AudioListener::SetVolume(float volume) {
  // NaN becomes silence before the clamp, so it reaches neither the state nor the back end.
  State().volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
  AudioBackend::Current().SetListener(State().volume, State().paused);
}

bool AudioListener::Pause() { return State().paused; }

void AudioListener::SetPause(bool paused) {
  State().paused = paused;
  AudioBackend::Current().SetListener(State().volume, State().paused);
}

// Changes the stored state only; the back end is not called.
void AudioListener::Reset() { State() = ListenerState{}; }

}  // namespace engine
