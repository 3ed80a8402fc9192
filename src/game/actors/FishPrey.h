#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Behaviour;
}  // namespace engine

// What an eater asks of a fish it bites or chases, so that the actors need not
// know the creatures: whether it is the special one, its death, its flock and
// the component that is switched off once it is eaten.
class FishPrey {
 public:
  virtual bool IsSpecialPrey() const = 0;
  virtual void Die() = 0;
  virtual bool HasFlock() const = 0;
  virtual engine::Vector3 GetFlockPos() const = 0;
  virtual engine::Behaviour& PreyBehaviour() = 0;

 protected:
  FishPrey() = default;
  FishPrey(const FishPrey&) = default;
  FishPrey& operator=(const FishPrey&) = default;
  ~FishPrey() = default;
};
