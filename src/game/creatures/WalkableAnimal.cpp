#include "game/creatures/WalkableAnimal.h"

#include "engine/math/Random.h"

void WalkableAnimal::Init(const engine::Vector3& position, bool surface, bool ground) {
  Unit::Init(position, surface, ground);
  animType = isGround ? AnimType::Walk : AnimType::Swim;
  direction = GetRandomDirection(animType);
}

void WalkableAnimal::StartMove() {
  Unit::StartMove();
  // No turn on the way out: the animal faces its heading from the first frame.
  StartTimedRoutineB(0.0f);
}

engine::Vector2 WalkableAnimal::GetRandomDirection(AnimType type) {
  switch (type) {
    case AnimType::Swim:
    case AnimType::Walk:
      return engine::Random::Range(0, 2) == 1 ? engine::Vector2::Left() : engine::Vector2::Right();
    default:
      return engine::Vector2::Zero();
  }
}
