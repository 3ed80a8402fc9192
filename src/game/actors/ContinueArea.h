#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"

// The rectangle of a stage where the local player is placed again after a
// continue or for a one-match character trial.
class ContinueArea : public engine::ComponentClone<ContinueArea> {
 public:
  // Width (x) and height (y), centred on the area's position.
  engine::Vector2 Size;
  // The rectangle lies above the water: whoever is placed there starts jumping.
  bool OutOfWater = false;

  // A uniformly random point of the rectangle, edges included, at the area's z.
  engine::Vector3 GetPos() const;
};
