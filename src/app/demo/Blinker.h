#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class GameObject;
}

// Switches a target object on and off at a fixed interval of game time from a
// sequence, so a headless run shows that sequences resume on later frames.
class Blinker : public engine::ComponentClone<Blinker> {
 public:
  engine::Ref<engine::GameObject> target;
  float interval = 0.5f;

  void OnEnable() override;
  void OnApplicationQuit() override;

  int Blinks() const { return blinks_; }

 private:
  engine::Sequence Blink();

  int blinks_ = 0;
  engine::SequenceHandle blinkRoutine_;
};
