#pragma once

#include <string>

#include "engine/scene/ComponentClone.h"

// A creature in a match, steered by the player or by the computer; every
// opponent is one too.
class Player : public engine::ComponentClone<Player> {
 public:
  // "Player" and five characters, each a lowercase letter or a digit 0 to 8
  // by a fair coin: the default name of a new player.
  static std::string GenerateRandomName();
};
