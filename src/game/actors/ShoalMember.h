#pragma once

#include "engine/scene/Behaviour.h"

// What the culling of a decorative shoal needs of one of its fish: a
// component that can be switched off and whose swimming (a sequence, which
// a disabled component would keep running) starts and stops.
class ShoalMember : public engine::Behaviour {
 public:
  virtual void StartMove() = 0;
  virtual void StopMove() = 0;
};
