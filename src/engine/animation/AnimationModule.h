#pragma once

#include <cstddef>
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
  // Components in the order they were enabled (one enabled again goes last).
  // Leaving puts a gap (null) where the component was, so the others keep
  // their places without a search; the gaps close once a frame.
  template <class T>
  struct List {
    std::vector<T*> items;
    std::size_t gaps = 0;
  };

  AnimationModule();
  static AnimationModule& Instance();
  template <class T>
  static void Insert(List<T>& list, T& item);
  template <class T>
  static void Erase(List<T>& list, T& item);
  template <class T>
  static void CloseGaps(List<T>& list);

  List<Animator> animators_;
  List<Animation> animations_;
  // Snapshots for the frame step, kept so a steady frame allocates nothing.
  std::vector<Animator*> animatorScratch_;
  std::vector<Animation*> animationScratch_;
};

}  // namespace engine
