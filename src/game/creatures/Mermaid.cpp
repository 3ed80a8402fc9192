#include "game/creatures/Mermaid.h"

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"

void Mermaid::Update() {
  Unit::Update();
  // A bump turns a sitting mermaid away; she snaps back to the right at once,
  // which also replaces the turn the bump started.
  if (isGround && direction.x < 0.0f) {
    direction = engine::Vector2::Right();
    StartTimedRoutineB(0.0f);
  }
}

engine::Vector3 Mermaid::GetFacingAngles() const {
  return direction.x > 0.0f ? engine::Vector3::Zero() : engine::Vector3(0.0f, 180.0f, 0.0f);
}

void Mermaid::StartMove() {
  Unit::StartMove();
  if (isGround) {
    SetAnimatorsBool("IsGround", true);
    SetMoveSpeed(0.0f);
    direction = engine::Vector2::Right();
  } else {
    SetAnimatorsBool("IsGround", false);
    direction = engine::Random::Range(0, 2) == 1 ? engine::Vector2::Right() : engine::Vector2::Left();
  }
  StartTimedRoutineB(0.0f);
}
