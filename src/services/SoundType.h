#pragma once

// The game's sounds, each an index into the sound manager's one-shot files
// and loop clips.
enum class SoundType {
  TickTock = 0,
  Button = 1,
  Flap = 2,
  Ring = 3,
  Slide = 4,
  Wall = 5,
  Count = 6,
};

inline constexpr int kSoundTypeCount = static_cast<int>(SoundType::Count);
