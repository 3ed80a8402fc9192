#pragma once

#include <cstdint>
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Action.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

// What the UI and Simple animations share: a frame step in real or game time,
// a curve that may be absent, and the one running pass of a component.
class AnimationTiming {
 public:
  AnimationTiming() = delete;

  // The length of the frame just run, unscaled with realTime, else scaled.
  static float FrameTime(bool realTime);
  // The curve at u; a curve without keys, or none, is linear (u itself).
  static float CurveValue(const std::shared_ptr<engine::AnimationCurve>& curve, float u);
  static bool HasKeys(const std::shared_ptr<engine::AnimationCurve>& curve);

  // Starts the pass on owner in place of the one in slot. startCount rises
  // with every start: an end action invoked inside the pass's first step may
  // have started the owner again, and the slot must keep that newer pass.
  static void RunPass(engine::Component& owner, engine::SequenceHandle& slot, std::uint32_t& startCount,
                      engine::Sequence pass);
  // Invokes the end action; true when it started no new pass.
  static bool EndPass(const engine::Action<>& endAction, const std::uint32_t& startCount);
};
