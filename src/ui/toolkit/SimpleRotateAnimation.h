#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/SimpleAnimation.h"

// Spins an object at constant Euler speeds, or turns it from its start
// angles to given end angles, over a pass.
class SimpleRotateAnimation : public engine::ComponentClone<SimpleRotateAnimation, SimpleAnimation> {
 public:
  using SimpleAnimation::StartAnimation;

  // The spin; reverse is not used. With AnimTime 0 it never ends.
  engine::Sequence AnimationRoutine(bool reverse, engine::Action<> endAction) override;
  // The turn-to pass from initAngles to endAngles, in the same slot as the spin.
  void StartAnimation(const engine::Vector3& endAngles, engine::Action<> endAction);

  void Init(const engine::Vector3& angles, const engine::Vector3& speeds);

  // Degrees per second about the x, y and z Euler angles.
  engine::Vector3 RotateSpeeds;
  // Where both kinds of pass start; set only by Init.
  engine::Vector3 initAngles;

 private:
  engine::Sequence SpinRoutine(engine::Action<> endAction);
  engine::Sequence TurnToRoutine(engine::Vector3 endAngles, engine::Action<> endAction);
  // The delay of both passes: hidden when HideUntilDelay, then the scale of
  // the start written back.
  engine::Sequence DelayStep();
};
