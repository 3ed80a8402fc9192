#pragma once

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

class World;

// The camera of the character screen: it follows the height where the screen
// stands the character, raises the title view to keep the character there
// while it rises, and reports when the screen's opening animation has come to
// rest. Its sequence runs on the world.
class CharacterScreenView {
 public:
  explicit CharacterScreenView(World& world) : world(world) {}
  CharacterScreenView(const CharacterScreenView&) = delete;
  CharacterScreenView& operator=(const CharacterScreenView&) = delete;

  void Show(bool chaseInRise);
  void Stop();
  float CharacterViewHeight() const { return characterViewHeight; }

 private:
  engine::Sequence ViewSequence(bool chaseInRise);

  World& world;
  float characterViewHeight = 0.0f;
  engine::SequenceHandle characterViewSequence;
};
