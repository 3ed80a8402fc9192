#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Collider;
}

class Player;

// A trigger volume of a stage that gives a small jump to every player or
// opponent swimming into it while neither jumping nor on the ground.
class Jumper : public engine::ComponentClone<Jumper> {
 public:
  // Scene data: which way the jump is meant to lead, for whoever lays out
  // the stage; play does not read it.
  bool MoveRight = true;

  void OnTriggerEnter(engine::Collider& other) override;

  // The player of the last contact, none when it had no player.
  Player* LastPlayer() const { return player.Get(); }

 private:
  engine::ObjectRef<Player> player;
};
