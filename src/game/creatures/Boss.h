#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"

class MainCamera;
class Player;

// The giant predator of a boss match: an ordinary actor flagged as the boss
// that passes the local player behind the play plane and attacks across it.
class Boss : public engine::ComponentClone<Boss> {
 public:
  // Show or move the attack-range display: centre, direction, radius, level.
  engine::Action<engine::Vector3, engine::Vector3, float, int> ShowAttackRangeAction;
  engine::Action<> HideAttackRangeAction;
  // The boss actor's on-screen information: player index and actor.
  engine::Action<int, Player*> UpdatePlayerInfoAction;

  // Resets the boss for a new match against the hunted actor.
  void Init(Player* hunted, MainCamera* camera);
  // Starts the background movement.
  void ReadyToStart();
  void StartIncreaseSpeed();
};
