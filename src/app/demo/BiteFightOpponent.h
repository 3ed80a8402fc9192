#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

// The computer's side of the bite-fight scene: a shark that turns its nose
// to its target and bites whenever the target is within reach, through the
// same animator trigger the rig's attack key pulls.
class BiteFightOpponent : public engine::ComponentClone<BiteFightOpponent> {
 public:
  engine::ObjectRef<engine::GameObject> target;
  float reach = 3.0f;
  // Seconds between bites.
  float interval = 1.2f;

  void Update() override;

 private:
  float sinceBite = 0.0f;
};
