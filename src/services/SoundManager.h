#pragma once

#include "engine/scene/ComponentClone.h"

// Owns the player's sound switch at run time: from its creation until the
// logo screen has ended it keeps the game silent, and it tells the rest of
// the game whether sound (and with it vibration) is off.
class SoundManager : public engine::ComponentClone<SoundManager> {
 public:
  static SoundManager* Instance();

  // True while the launch hold is on, or when the saved "SoundState" is not 1.
  static bool Mute();
  // Ends the launch hold: from now on the player's saved setting alone decides.
  static void RestoreSoundState();

  void Awake() override;
  void OnDestroy() override;

 private:
  // The hold lives in memory only, so the saved setting is never touched and
  // survives a run that ends during the logo.
  bool holdingSoundOff_ = false;
};
