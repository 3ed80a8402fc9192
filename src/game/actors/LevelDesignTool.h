#pragma once

#include <vector>

#include "engine/scene/ComponentClone.h"
#include "game/actors/ThemeLevelPercent.h"

// The tuning values that set how the opponents behave: how strong they may be
// on a stage, how often and how long they flee or chase, and how quickly the
// world sends them at the player. Placed once in the game scene; every reader
// goes through the static accessors, so the scene can change the values
// without touching the code that uses them.
class LevelDesignTool : public engine::ComponentClone<LevelDesignTool> {
 public:
  // Scene data.
  int enemyStartMaxLevel = 4;
  int enemyMaxLevelIntervalBetweenPart = 1;
  int enemyMaxLevelIntervalBetweenTheme = 1;
  int enemyMaxLevelIntervalBetweenPlanet = 2;
  // One entry per planet index.
  std::vector<ThemeLevelPercent> enemyThemeLevelPercents;
  int enemyChasePercent = 0;
  // Seconds an opponent chases a fish flock.
  int enemyChaseTime = 0;
  // Chance in percent that an opponent flees from a stronger player.
  int enemyEscapePercent = 0;
  // Seconds an opponent keeps fleeing.
  int enemyEscapeTime = 0;
  // Pauses, in seconds, between two opponents sent by the world.
  float enemySendMinInterval = 0.3f;
  float enemySendMaxInterval = 1.0f;

  // Stages are grouped five to a planet.
  static constexpr int StagesPerPlanet = 5;
  // Quarters of a stage's experience progress.
  static constexpr int PartsPerStage = 4;

  static LevelDesignTool* Instance();

  // The fields of the instance; without one, logged once, a new component's
  // defaults (0 for the values the scene sets).
  static int EnemyStartMaxLevel();
  static int EnemyMaxLevelIntervalBetweenPart();
  static int EnemyMaxLevelIntervalBetweenTheme();
  static int EnemyMaxLevelIntervalBetweenPlanet();
  static int EnemyChaseProbability();
  static int EnemyChaseTime();
  static int EnemyEscapeProbability();
  static int EnemyEscapeTime();
  static float EnemySendMinInterval();
  static float EnemySendMaxInterval();
  // The shares of the planet's entry; 0 (logged) for a planet without one.
  static int EnemyHighLevelPercent(int planetIndex);
  static int EnemyMiddleLevelPercent(int planetIndex);
  static int EnemyLowLevelPercent(int planetIndex);
  // The highest opponent level for the stage at that share (0 to 1) of its
  // experience progress; logs the values it was worked out from.
  static int GetEnemyMaxLevel(int stageNum, float expRatio);

  void Awake() override;
  void OnDestroy() override;

 private:
  static const ThemeLevelPercent* ThemeEntry(int planetIndex, const char* caller);
};
