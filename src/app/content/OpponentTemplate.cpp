/*
 * Builds the opponent's actor tree through the shared ActorTemplate and writes the opponents'
 * tuning into a LevelDesignTool.
 */
#include "app/content/OpponentTemplate.h"

#include "app/content/ActorTemplate.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/Player.h"
#include "game/actors/ThemeLevelPercent.h"

engine::GameObject* OpponentTemplate::Build() {
  return ActorTemplate::Build<Player>(kTemplateName, false)->GetGameObject();
}

void OpponentTemplate::FillLevelDesign(LevelDesignTool& tool) {
  // Each row adds up to 100, as in 10 + 30 + 60; the first share grows from 10 to 35.
  tool.enemyThemeLevelPercents = {
      {10, 30, 60}, {15, 35, 50}, {20, 35, 45}, {25, 40, 35}, {30, 40, 30}, {35, 40, 25},
  };
  tool.enemyChasePercent = kEnemyChasePercent;
  tool.enemyChaseTime = kEnemyChaseTime;
  tool.enemyEscapePercent = kEnemyEscapePercent;
  tool.enemyEscapeTime = kEnemyEscapeTime;
}
