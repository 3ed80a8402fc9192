#pragma once

// Builds the in-game scene: the match managers and a world on one stage
// already in place, the in-game UI with its play screen, and the in-game
// scene driver over both, with the shoal it copies in. Reports "screen",
// "fish", "shoals", "alive", "player_level", "eaten" and "player_x" in the
// run's summary.
class IngameSceneBuilder {
 public:
  static constexpr const char* kName = "ingame";

  IngameSceneBuilder() = delete;

  // Registers the scene's builder under kName.
  static void Register();
  // The stage of the next load (one-based); a stage below 1 plays stage 1.
  static void Configure(int stageNum);
};
