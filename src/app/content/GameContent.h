#pragma once

class ResourceManager;

// The game's whole content in one registry, for every scene that plays it.
class GameContent {
 public:
  // Makes the resource registry with every template and shared asset the game
  // builds in code. Its lists are complete before it wakes, because waking
  // fills the object pool (which must exist already).
  static ResourceManager* BuildResourceRegistry();
};
