#pragma once

#include "engine/scene/ComponentClone.h"

namespace engine {

// The ears of the scene, usually on the main camera. The master volume and
// the pause switch are global: they act on everything the game plays.
class AudioListener : public ComponentClone<AudioListener> {
 public:
  // 0..1, applied on top of every source's and stream's own volume.
  static float Volume();
  static void SetVolume(float volume);
  // While paused no source advances and the back end holds all sound.
  static bool Pause();
  static void SetPause(bool paused);
  // Full volume, not paused.
  static void Reset();
};

}  // namespace engine
