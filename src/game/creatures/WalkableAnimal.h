#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "game/actors/Unit.h"

// A small prey animal of a stage that walks left or right on the ground or
// swims left or right in the water; the unit it is built on does the rest.
class WalkableAnimal : public engine::ComponentClone<WalkableAnimal, Unit> {
 public:
  enum class AnimType : std::int32_t {
    Swim = 0,
    Idle = 1,
    Walk = 2,
    Count = 3,
  };

  AnimType animType = AnimType::Swim;

  void Init(const engine::Vector3& position, bool surface, bool ground) override;
  void StartMove() override;

  // Left or right with equal chance for the moving kinds, still otherwise.
  static engine::Vector2 GetRandomDirection(AnimType type);
};
