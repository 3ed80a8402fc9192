#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class GameObject;
class Image;
class ReferenceMap;
}  // namespace engine

// The booster gauge of the play overlay: how far the local player's booster
// is charged, and its drain over the booster's time once it fires.
class BoosterIndicator : public engine::ComponentClone<BoosterIndicator> {
 public:
  engine::Image* gauge = nullptr;
  // Shown while the gauge drains.
  engine::GameObject* whitePanelAnim = nullptr;

  void Init();
  void SetGauge(float ratio);
  // Drains the gauge from full over duration seconds of game time; a new
  // drain replaces a running one.
  void StartDecrease(float duration);

  void RemapReferences(engine::ReferenceMap& map) override;

 private:
  engine::Sequence DecreaseSequence(float duration);

  engine::SequenceHandle decreaseSequence;
};
