#pragma once

#include "engine/scene/GameObject.h"

class LevelDesignTool;

// The template of every computer-controlled opponent: the actor tree all
// players share with a plain player on its root; and the scene's tuning of
// how opponents flee bigger rivals and chase fish flocks.
class OpponentTemplate {
 public:
  static constexpr const char* kTemplateName = "Opponent";

  // Tuning the scene sets where the component has no default: a bigger rival
  // seen is fled more often than not, and the nearest flock is chased after
  // that. Both last about as long as a level-1 creature takes to cross half
  // the view, so the flight and the chase play out on screen.
  static constexpr int kEnemyChasePercent = 50;
  static constexpr int kEnemyChaseTime = 3;
  static constexpr int kEnemyEscapePercent = 60;
  static constexpr int kEnemyEscapeTime = 2;

  static engine::GameObject* Build();
  // Sets the scene values of the level-design tool, one share entry per
  // planet, the later planets with more strong opponents.
  static void FillLevelDesign(LevelDesignTool& tool);
};
