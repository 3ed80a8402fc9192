#pragma once

#include <functional>
#include <memory>

class AdNetwork;

namespace engine {
class Scene;
}  // namespace engine

// How the program sets up the game scene before it loads.
struct GameSceneOptions {
  // Makes the advert network the scene's advert wrapper talks to; empty
  // keeps the wrapper's own default.
  std::function<std::shared_ptr<AdNetwork>()> adNetwork;
};

// The game scene: the managers every later part of the game stands on, made in
// the order the game relies on (the object pool first, then the device
// service and the resource registry, whose creation fills the pool, then the
// rest), the main UI root with its screens, and the persistent game manager
// that leads the launch through the logo screen of the common canvas.
class GameScene {
 public:
  static constexpr const char* kName = "game";
  // Registers the scene's builder under kName.
  static void Register();
  // Builds the game scene into the scene being loaded; development scenes
  // start from it and take the launch over where the logo ends.
  static void Build(engine::Scene& scene);
  // Kept for every later load of the scene.
  static void Configure(GameSceneOptions options);
  // A new advert network as configured, or null for the wrapper's default;
  // other scenes with adverts take theirs from here too.
  static std::shared_ptr<AdNetwork> MakeAdNetwork();
};
