#pragma once

#include <vector>

#include "engine/runtime/EngineModule.h"

namespace engine {

class Animation;
class Animator;

// Advances every enabled Animator and Animation once a frame, after the
// Update calls and before LateUpdate, by the frame's scaled delta. Components
// list themselves while enabled; the module joins the runtime with the first
// of them (and again after a runtime reset).
class AnimationModule : public EngineModule {
 public:
  static void Add(Animator& animator);
  static void Remove(Animator& animator);
  static void Add(Animation& animation);
  static void Remove(Animation& animation);

  void OnAfterUpdate() override;

 private:
  AnimationModule();
  static AnimationModule& Instance();

  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
  // Snapshots for the frame step, kept so a steady frame allocates nothing.
  std::vector<Animator*> animatorScratch_;
  std::vector<Animation*> animationScratch_;
};

}  // namespace engine
