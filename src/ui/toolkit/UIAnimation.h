#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

// The base of the UI animations: the timing settings they share, the one
// start operation every caller uses, and the start-when-enabled rule. Each
// member supplies the sequence that animates its property.
class UIAnimation : public engine::Behaviour {
 public:
  UIAnimation() = default;

  // Only while the object is active in the hierarchy: replaces the running
  // pass at once (its end action is then never invoked) and runs the new
  // pass's first step inside this call.
  void StartAnimation(bool reverse, bool fromCurState, engine::Action<> endAction);

  // A new, not yet started pass with these arguments.
  virtual engine::Sequence AnimationRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) = 0;
  // True when the property stands at the value captured at creation.
  virtual bool CheckInitState() = 0;

  void OnEnable() override;

  bool animating = false;
  bool animateOnEnable = false;
  bool useRealTime = true;
  float delayTime = 0.0f;
  float animTime = 0.0f;
  bool hideUntilDelay = false;
  engine::SequenceHandle animationRoutine;

 protected:
  // Starts the pass in the animationRoutine slot in place of the one there.
  void RunPass(engine::Sequence pass);
  // Invokes the end action of a pass that ended, then clears animating unless
  // that action started this component again.
  void EndPass(const engine::Action<>& endAction, bool clearAnimating);

 private:
  std::uint32_t startCount_ = 0;
};
