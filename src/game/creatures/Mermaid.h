#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "game/actors/Unit.h"

// A prey creature of a stage that sits still facing right on the ground and
// swims left or right in the water.
class Mermaid : public engine::ComponentClone<Mermaid, Unit> {
 public:
  void Update() override;
  engine::Vector3 GetFacingAngles() const override;
  void StartMove() override;
};
