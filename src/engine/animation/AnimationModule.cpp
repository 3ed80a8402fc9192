#include "engine/animation/AnimationModule.h"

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

}  // namespace

AnimationModule::AnimationModule() {
  animators_.items.reserve(kRoom);
  animations_.items.reserve(kRoom);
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

template <class T>
void AnimationModule::Insert(List<T>& list, T& item) {
  std::size_t& slot = item.moduleSlot_.Get();
  if (slot != 0) return;
  // Many gaps at once (a crowd put to sleep and woken between two frames):
  // closing them keeps the list inside the room it was given.
  if (list.gaps > list.items.size() / 2) CloseGaps(list);
  list.items.push_back(&item);
  slot = list.items.size();
}

template <class T>
void AnimationModule::Erase(List<T>& list, T& item) {
  std::size_t& slot = item.moduleSlot_.Get();
  if (slot == 0) return;
  list.items[slot - 1] = nullptr;
  ++list.gaps;
  slot = 0;
  while (!list.items.empty() && list.items.back() == nullptr) {
    list.items.pop_back();
    --list.gaps;
  }
}

template <class T>
void AnimationModule::CloseGaps(List<T>& list) {
  if (list.gaps == 0) return;
  std::size_t kept = 0;
  for (T* item : list.items) {
    if (item == nullptr) continue;
    list.items[kept++] = item;
    item->moduleSlot_.Get() = kept;
  }
  list.items.resize(kept);
  list.gaps = 0;
}

void AnimationModule::Add(Animator& animator) {
  AnimationModule& module = Instance();
  Runtime::AddModule(module);
  Insert(module.animators_, animator);
}

void AnimationModule::Remove(Animator& animator) { Erase(Instance().animators_, animator); }

void AnimationModule::Add(Animation& animation) {
  AnimationModule& module = Instance();
  Runtime::AddModule(module);
  Insert(module.animations_, animation);
}

void AnimationModule::Remove(Animation& animation) { Erase(Instance().animations_, animation); }

void AnimationModule::OnAfterUpdate() {
  const float delta = Time::DeltaTime();
  // Events may enable, disable or destroy animators; work on a snapshot and
  // skip those that stopped running meanwhile.
  CloseGaps(animators_);
  CopyIntoReusedBuffer(animatorScratch_, animators_.items);
  for (Animator* animator : animatorScratch_) {
    if (!animator->IsDestroyed() && animator->IsActiveAndEnabled()) animator->Advance(delta);
  }
  CloseGaps(animations_);
  CopyIntoReusedBuffer(animationScratch_, animations_.items);
  for (Animation* animation : animationScratch_) {
    if (!animation->IsDestroyed() && animation->IsActiveAndEnabled()) animation->Advance(delta);
  }
}

}  // namespace engine
