#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "game/actors/StickmanAnimType.h"
#include "game/actors/Unit.h"

// The basic edible unit: a small figure that swims in the sea or works on the
// ground. Its animation type, drawn at every Init, sets both its animation
// and its heading.
class Stickman : public engine::ComponentClone<Stickman, Unit> {
 public:
  StickmanAnimType animType = StickmanAnimType::Swim1;

  void Init(const engine::Vector3& position, bool surface, bool ground) override;
  void StartMove() override;
  // Kinds that wear equipment choose differently.
  virtual void ChooseAnimType();

  static engine::Vector2 GetMoveDirection(StickmanAnimType type);
};
