#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"

// Lets a pooled object give itself back to the pool, at once or after a
// delay of game time, when asked or every time it becomes active.
class ObjectPoolPusher : public engine::ComponentClone<ObjectPoolPusher> {
 public:
  bool pushOnEnable = false;
  // Seconds of game time before the object goes back; 0 means at once.
  float delayTime = 0.0f;

  // With delayTime 0 the object is back in the pool when this returns.
  void Push();

  void OnEnable() override;

 private:
  engine::Sequence PushSequence();
};
