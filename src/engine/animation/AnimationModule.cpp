#include "engine/animation/AnimationModule.h"

#include <algorithm>
#include <new>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/ReusedBuffer.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Animated objects running at once in a crowded scene (every awake fish and
// actor has one): the lists start at that size so a new high in play does
// not grow them.
constexpr std::size_t kRoom = 2048;

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

AnimationModule::AnimationModule() {
  animators_.reserve(kRoom);
  animations_.reserve(kRoom);
  animatorScratch_.reserve(kRoom);
  animationScratch_.reserve(kRoom);
}

AnimationModule& AnimationModule::Instance() {
  // Never destroyed: at exit the runtime's module list may already be gone,
  // and a module removes itself from it when destroyed.
  alignas(AnimationModule) static unsigned char storage[sizeof(AnimationModule)];
  static AnimationModule* const instance = ::new (static_cast<void*>(storage)) AnimationModule();
  return *instance;
}

void AnimationModule::Add(Animator& animator) {
  AnimationModule& module = Instance();
  Runtime::AddModule(module);
  AddOnce(module.animators_, &animator);
}

void AnimationModule::Remove(Animator& animator) { RemoveItem(Instance().animators_, &animator); }

void AnimationModule::Add(Animation& animation) {
  AnimationModule& module = Instance();
  Runtime::AddModule(module);
  AddOnce(module.animations_, &animation);
}

void AnimationModule::Remove(Animation& animation) { RemoveItem(Instance().animations_, &animation); }

void AnimationModule::OnAfterUpdate() {
  const float delta = Time::DeltaTime();
  // Events may enable, disable or destroy animators; work on a snapshot and
  // skip those that stopped running meanwhile.
  CopyIntoReusedBuffer(animatorScratch_, animators_);
  for (Animator* animator : animatorScratch_) {
    if (!animator->IsDestroyed() && animator->IsActiveAndEnabled()) animator->Advance(delta);
  }
  CopyIntoReusedBuffer(animationScratch_, animations_);
  for (Animation* animation : animationScratch_) {
    if (!animation->IsDestroyed() && animation->IsActiveAndEnabled()) animation->Advance(delta);
  }
}

}  // namespace engine
