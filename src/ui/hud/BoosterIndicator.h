#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The booster gauge of the play overlay: how far the local player's booster
// is charged, and its drain over the booster's time once it fires.
class BoosterIndicator : public engine::ComponentClone<BoosterIndicator> {
 public:
  engine::Ref<engine::Image> gauge;
  // Shown while the gauge drains.
  engine::Ref<engine::GameObject> whitePanelAnim;

  void Init();
  void SetGauge(float ratio);
  // Drains the gauge from full over duration seconds of game time; a new
  // drain replaces a running one.
  void StartDecrease(float duration);

 private:
  engine::Sequence DecreaseSequence(float duration);

  engine::SequenceHandle decreaseSequence;
};
