#pragma once

#include <vector>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"
#include "ui/toolkit/UIAnimation.h"

// Groups the animations of a screen or popup: resets them to play forwards
// when the screen opens and plays them all backwards when it is left.
class UIAnimationReverser : public engine::ComponentClone<UIAnimationReverser> {
 public:
  // Every listed animation plays backwards from its start; inactive ones do nothing.
  void StartAnimation();
  // Switches every listed animation's object that is active off and on again,
  // which stops its pass and restarts it forwards when it animates on enable.
  void StopAnimation();

  // Empty entries are skipped.
  std::vector<engine::ObjectRef<UIAnimation>> animations;
};
