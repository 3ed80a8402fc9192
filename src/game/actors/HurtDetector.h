#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Animator;
class Collider;
}

// The shared side of a creature's left and right hurt triggers: a touching
// bite detector raises the side's animator flag, and every contact lowers it
// again after the side's own delay. An earlier contact's reset is not
// cancelled, so it may lower the flag a later contact raised.
class HurtDetector : public engine::Behaviour {
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Animator* OwnerAnimator() const { return ownerAnimator.Get(); }

 protected:
  // The hashed animator parameter and the seconds of game time until it is reset.
  virtual int ParameterId() const = 0;
  virtual float ResetDelay() const = 0;

 private:
  engine::Sequence ResetFlag(int parameter, float delay);

  engine::ObjectRef<engine::Animator> ownerAnimator;
};
