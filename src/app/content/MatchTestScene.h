#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}  // namespace engine

class LevelDesignTool;
class LocalPlayer;
class Player;
class ResourceManager;
class Stage;
class World;

// A small match for headless runs and for a quick look in the app: the
// managers a match needs, a world with its follow camera, one stage built
// from a stage description whose sea holds fish flock areas between walls,
// the world's local player on automatic input and a few opponents. Build it
// on an installed platform; the caller decides when play runs (World::IsPlay).
class MatchTestScene {
 public:
  struct Settings {
    int opponents = 6;
    // The sea: water from the surface at y = 0 down to -waterDepth, an air
    // band of airHeight above it, walls round both.
    float waterWidth = 80.0f;
    float waterDepth = 32.0f;
    float airHeight = 30.0f;
    int minFishPerFlock = 24;
    int maxFishPerFlock = 40;
    // Width and height of the room a flock's fish spread over.
    engine::Vector2 flockSize{6.0f, 4.0f};
    // The follow camera's distance at level 1: the match's view.
    float cameraLength = 14.0f;
  };

  // What the builder made.
  struct Match {
    Settings settings;
    ResourceManager* registry = nullptr;
    LevelDesignTool* tuning = nullptr;
    World* world = nullptr;
    Stage* stage = nullptr;
    LocalPlayer* localPlayer = nullptr;
    std::vector<Player*> opponents;
    engine::Transform* opponentParent = nullptr;
  };

  static Match Build(const Settings& settings);
  static Match Build() { return Build(Settings{}); }

  // Sets every actor up at a random start point, readies the camera and the
  // actors, and starts them all, the local player steering itself, and the
  // stage, which keeps the flock slots round the camera filled.
  static void Start(Match& match);
  // Ends the match's spawning, stops every actor once it is back in the
  // water, and gives the stage's flocks and their fish back to the pool; the
  // actors keep their models and the stage its level-up item. Effects still
  // out come back when their time is up.
  static void Clear(Match& match);

  // The sea's rectangle, for the camera's move area.
  static engine::Vector2 AreaCentre(const Settings& settings);
  static engine::Vector2 AreaSize(const Settings& settings);
};
