#pragma once

#include "engine/scene/Behaviour.h"

// What the culling of a decorative shoal needs of one of its fish: a
// component that can be switched off, whose swimming (a sequence, which a
// disabled component would keep running) starts and stops, and which says
// whether the fish is in a shoal now.
class ShoalMember : public engine::Behaviour {
 public:
  virtual void StartMove() = 0;
  virtual void StopMove() = 0;
  // False for a fish of the same model swimming elsewhere (a match's flock),
  // whose parts the culling leaves to their owner.
  virtual bool InShoal() const = 0;
};
