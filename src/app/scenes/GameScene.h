#pragma once

// The game scene: the managers every later part of the game stands on, made in
// the order the game relies on (the object pool first, then the resource
// registry, whose creation fills the pool, then the rest), and the persistent
// game manager that leads the launch through the logo screen.
class GameScene {
 public:
  static constexpr const char* kName = "game";
  // Registers the scene's builder under kName.
  static void Register();
};
