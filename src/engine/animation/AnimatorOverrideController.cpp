/*
 * Lays clip replacements over a base controller: a lookup tries this object's list first and then
 * asks the base, so with stacked overrides the outermost one wins. The graph itself comes from the
 * base; without one there is no graph and SetClip refuses every name.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include <algorithm>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine {

// The base class is initialised first, so the name is read before base_ takes the pointer. The
// body has to test base_, as base is empty by then.
AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base)
    : RuntimeAnimatorController(base ? base->Name() + " (Override)" : std::string("Override")),
      base_(std::move(base)) {
  if (!base_) Log::Warning("AnimatorOverrideController: created without a base controller");
}

void AnimatorOverrideController::SetClip(std::string_view originalClipName,
                                         std::shared_ptr<AnimationClip> clip) {
  const AnimatorController* graph = Graph();
  // Names are checked against the underlying graph, not against clips that an inner override plays
  // in their place.
  if (!graph || !graph->FindClip(originalClipName)) {
    Log::Warning("AnimatorOverrideController '" + Name() + "': no clip '" + std::string(originalClipName) +
                 "' to replace");
    return;
  }
  const auto found = std::find_if(overrides_.begin(), overrides_.end(),
                                  [&](const auto& entry) { return entry.first == originalClipName; });
  if (!clip) {
    if (found != overrides_.end()) overrides_.erase(found);
  } else if (found != overrides_.end()) {
    found->second = std::move(clip);
  } else {
    overrides_.emplace_back(std::string(originalClipName), std::move(clip));
  }
  ++version_;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(std::string_view originalClipName) const {
  for (const auto& [name, clip] : overrides_) {
    if (name == originalClipName) return clip;
  }
  return nullptr;
}

const AnimatorController* AnimatorOverrideController::Graph() const {
  return base_ ? base_->Graph() : nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ResolveClip(std::string_view clipName) const {
  if (auto replacement = GetOverride(clipName)) return replacement;
  return base_ ? base_->ResolveClip(clipName) : nullptr;
}

// Both parts only grow, so a change in either raises the sum: own 2 plus base 5 gives 7, and one
// more base edit gives 8.
std::uint64_t AnimatorOverrideController::Version() const {
  return version_ + (base_ ? base_->Version() : 0);
}

}  // namespace engine
