#pragma once

#include "engine/scene/ComponentClone.h"

class MatchHud;
class ResourceManager;
class World;

// The headless match: the game's content and a world on one stage (or the
// battle stage), the local player on automatic input, and a driver that ends
// the match at the time limit, when the local player dies or when no
// opponent is left, and writes the outcome to the run's summary line, with
// how the flocks swam and how many stickmen were eaten.
class MatchScene : public engine::ComponentClone<MatchScene> {
 public:
  static constexpr const char* kName = "match";
  static constexpr float kTimeLimit = 60.0f;

  // Registers the scene's builder under kName.
  static void Register();
  // What the next load of the scene plays; a stage below 1 plays stage 1.
  // A reset of the engine puts back stage 1, no battle, and the HUD without
  // the joystick.
  static void Configure(int stageNum, bool battle);
  // Whether the next load shows the HUD over the match, and whether the
  // local player follows the joystick instead of steering itself.
  static void ConfigureHud(bool withHud, bool joystick);
  // The managers, the game's content with its stages, and a world with its
  // follow camera, background groups, local player and opponents, in the
  // active scene; the match is not set up.
  static World* BuildWorld();
  // The world object alone, over managers and a resource registry that
  // already stand: the level-design values, the follow camera, background
  // groups and light, the world with its players, the boss and the
  // try-a-shark offer.
  static World* BuildWorldObject(ResourceManager& registry);
  // Whether the last match asked for a stage that had not loaded; such a
  // match is never played empty: it ends at once and asks the program to quit.
  static bool StageMissing();

  World* world = nullptr;
  int stageNum = 1;
  bool battle = false;
  // The HUD over the match, or none.
  MatchHud* hud = nullptr;
  // The local player follows the joystick.
  bool joystick = false;

  void Start() override;
  void Update() override;

  bool IsOver() const { return over; }
  float Elapsed() const { return elapsed; }
  // Opponents still alive.
  int OpponentsAlive() const;
  // Of every frame's awake fish of the stage's flocks, the part heading down.
  float FishDownShare() const;
  // How many awake-fish samples the share is taken over.
  long FishSamples() const { return fishSamples; }
  // Stickmen, walkers and mermaids eaten by any actor.
  int StickmenEaten() const { return stickmenEaten; }

 private:
  void EndMatch();
  void WriteSummary();
  void SampleFish();

  float elapsed = 0.0f;
  bool over = false;
  int lastLevel = -1;
  int lastEaten = -1;
  int lastOpponents = -1;
  int lastAlive = -1;
  int lastDownShare = -1;
  int lastStickmenEaten = -1;
  long fishSamples = 0;
  long fishDownSamples = 0;
  int stickmenEaten = 0;
  int lastX = 1 << 30;
};
