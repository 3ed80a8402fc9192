#pragma once

class Intro;

// Which of the game's three intros to build.
enum class IntroKind { ToPlay, ToTitle, ToBattleMode };

// Builds the game's intros: each an inactive object with its own camera over
// the world and a clip of a few seconds that moves the camera and the
// player's creature (a slow copy that gives way to a fast one), ending where
// the world takes over.
class IntroContent {
 public:
  IntroContent() = delete;

  // The intro, inactive, its clip set to play when it is shown.
  static Intro* Build(IntroKind kind);
  // Seconds of the intro's clip.
  static float Length(IntroKind kind);
};
