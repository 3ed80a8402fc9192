#pragma once

#include "engine/scene/ComponentClone.h"

class World;

// The headless match: the game's content and a world on one stage (or the
// battle stage), the local player on automatic input, and a driver that ends
// the match at the time limit, when the local player dies or when no
// opponent is left, and writes the outcome to the run's summary line.
class MatchScene : public engine::ComponentClone<MatchScene> {
 public:
  static constexpr const char* kName = "match";
  static constexpr float kTimeLimit = 60.0f;

  // Registers the scene's builder under kName.
  static void Register();
  // What the next load of the scene plays; a stage below 1 plays stage 1.
  static void Configure(int stageNum, bool battle);
  // The managers, the game's content with its stages, and a world with its
  // follow camera, background groups, local player and opponents, in the
  // active scene; the match is not set up.
  static World* BuildWorld();

  World* world = nullptr;
  int stageNum = 1;
  bool battle = false;

  void Start() override;
  void Update() override;

  bool IsOver() const { return over; }
  float Elapsed() const { return elapsed; }
  // Opponents still alive.
  int OpponentsAlive() const;

 private:
  void EndMatch();
  void WriteSummary();

  float elapsed = 0.0f;
  bool over = false;
  int lastLevel = -1;
  int lastEaten = -1;
  int lastOpponents = -1;
  int lastAlive = -1;
};
