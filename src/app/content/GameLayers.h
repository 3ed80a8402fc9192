#pragma once

#include <string_view>

// The scene layers of the game in one place: their numbers, their names, and
// which of them collide. Actor bodies pass through one another and through
// food; mouths overlap food, stickmen and rival bodies; fish and units do not
// bump into each other.
class GameLayers {
 public:
  static constexpr int Obstacle = 8;
  static constexpr int BattleArea = 9;
  static constexpr int AirArea = 10;
  static constexpr int WaterArea = 11;
  // Fish, stickmen and the other units the actors eat.
  static constexpr int Food = 12;
  // The solid body of every actor.
  static constexpr int PlayerBody = 13;
  // The mouths and models of the opponents, and of the local player.
  static constexpr int Player = 14;
  static constexpr int LocalPlayer = 15;
  // The overlay view over the menus: what its upper camera draws above them
  // (the reveal, the gold coins) and what its lower camera draws below them.
  static constexpr int Ortho = 16;
  static constexpr int OrthoBack = 17;
  // What the player taps in the world (the try-a-shark offer): found by the
  // pointer's ray, touching nothing.
  static constexpr int Touch = 18;
  // The battle's boss: a body like the others, but it comes from far outside
  // the stage and crosses it, so rocks, walls and the ground do not stop it.
  static constexpr int BossBody = 19;

  static constexpr std::string_view ObstacleName = "Obstacle";
  static constexpr std::string_view BattleAreaName = "BattleArea";
  static constexpr std::string_view AirAreaName = "AirArea";
  static constexpr std::string_view WaterAreaName = "WaterArea";
  static constexpr std::string_view FoodName = "Food";
  static constexpr std::string_view PlayerBodyName = "PlayerBody";
  static constexpr std::string_view PlayerName = "Player";
  static constexpr std::string_view LocalPlayerName = "LocalPlayer";
  static constexpr std::string_view OrthoName = "Ortho";
  static constexpr std::string_view OrthoBackName = "OrthoBack";
  static constexpr std::string_view TouchName = "Touch";
  static constexpr std::string_view BossBodyName = "BossBody";

  // Names the layers and sets the collision matrix; run before any scene
  // object of the game is made. Running it again changes nothing.
  static void Setup();
};
