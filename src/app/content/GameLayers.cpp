#include "app/content/GameLayers.h"

#include <string>

#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"

void GameLayers::Setup() {
  using engine::LayerMask;
  using engine::Physics;

  LayerMask::SetLayerName(Obstacle, std::string(ObstacleName));
  LayerMask::SetLayerName(BattleArea, std::string(BattleAreaName));
  LayerMask::SetLayerName(AirArea, std::string(AirAreaName));
  LayerMask::SetLayerName(WaterArea, std::string(WaterAreaName));
  LayerMask::SetLayerName(Food, std::string(FoodName));
  LayerMask::SetLayerName(PlayerBody, std::string(PlayerBodyName));
  LayerMask::SetLayerName(Player, std::string(PlayerName));
  LayerMask::SetLayerName(LocalPlayer, std::string(LocalPlayerName));
  LayerMask::SetLayerName(Ortho, std::string(OrthoName));
  LayerMask::SetLayerName(OrthoBack, std::string(OrthoBackName));
  LayerMask::SetLayerName(Touch, std::string(TouchName));
  LayerMask::SetLayerName(BossBody, std::string(BossBodyName));

  // Seventy actors share the sea: their bodies would otherwise shove one
  // another around, and swimming through a flock must not push the fish.
  Physics::IgnoreLayerCollision(PlayerBody, PlayerBody);
  Physics::IgnoreLayerCollision(PlayerBody, Food);
  // A flock's fish swim inside one another; a touch would turn them all.
  Physics::IgnoreLayerCollision(Food, Food);
  // A mouth bites food and bodies, never another mouth.
  Physics::IgnoreLayerCollision(Player, Player);
  Physics::IgnoreLayerCollision(Player, LocalPlayer);
  Physics::IgnoreLayerCollision(LocalPlayer, LocalPlayer);

  // The water and air volumes are found by ray casts, which have masks of
  // their own; only what lives in the sea reacts to their triggers (a fish
  // turns down as it enters the water, a stickman turns back at a volume's
  // edge). Pairs nobody listens to would cost a narrow-phase test each step.
  for (const int area : {WaterArea, AirArea}) {
    for (const int other : {Obstacle, BattleArea, PlayerBody, Player, LocalPlayer}) {
      Physics::IgnoreLayerCollision(area, other);
    }
  }
  Physics::IgnoreLayerCollision(WaterArea, AirArea);

  // The boss meets only the mouths: it bites and is bitten, and nothing solid
  // of the stage holds it back.
  for (int other = 0; other < 32; ++other) {
    if (other != 0 && other != Player && other != LocalPlayer) Physics::IgnoreLayerCollision(BossBody, other);
  }

  // A tap target is for the pointer's ray alone: the players swim through it.
  for (int other = 0; other < 32; ++other) Physics::IgnoreLayerCollision(Touch, other);
}
