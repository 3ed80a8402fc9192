/*
 * Gives a figure its animation and heading. The type is drawn first and the heading derived from
 * it, so picture and movement agree; StartMove then fires the trigger named after that type.
 */
#include "game/actors/Stickman.h"


#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

void Stickman::Init(const engine::Vector3& position, bool surface, bool ground) {
  // Runs first, because ChooseAnimType reads the isGround stored here. The heading then needs the
  // type, and the facing angles need the heading.
  Unit::Init(position, surface, ground);
  ChooseAnimType();
  direction = GetMoveDirection(animType);
  GetTransform()->SetLocalEulerAngles(GetFacingAngles());
}

void Stickman::StartMove() {
  Unit::StartMove();
  SetAnimatorsTrigger(StickmanAnimTriggerName(animType));
}

void Stickman::ChooseAnimType() {
  if (isGround) {
    animType = StickmanAnimType::Work;
    return;
  }
  // Diving and working are never drawn for a swimmer.
  int drawn = engine::Random::Range(0, static_cast<int>(StickmanAnimType::Count));
  while (drawn == static_cast<int>(StickmanAnimType::Dive) || drawn == static_cast<int>(StickmanAnimType::Work)) {
    drawn = engine::Random::Range(0, static_cast<int>(StickmanAnimType::Count));
  }
  animType = static_cast<StickmanAnimType>(drawn);
}

engine::Vector2 Stickman::GetMoveDirection(StickmanAnimType type) {
  switch (type) {
    case StickmanAnimType::Swim1:
    case StickmanAnimType::Swim3:
    case StickmanAnimType::Swim4:
    case StickmanAnimType::Swim5:
    case StickmanAnimType::Work:
      return engine::Vector2::Right();
    case StickmanAnimType::Swim2:
      return engine::Vector2::Up();
    // Dive and Count have no heading, so MoveStep would leave such a unit in place.
    default:
      return engine::Vector2::Zero();
  }
}
