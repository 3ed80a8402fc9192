/*
 * Builds a state graph edit by edit and raises the version after each accepted one, so a holder of
 * an older number can tell that the graph has changed. Order matters: layers are addressed by
 * index and transitions by the name of their source state, so the layer comes first, then the
 * state, then its transitions. A refused edit logs a warning and leaves graph and version as they
 * were.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorController::AnimatorController(std::string name) : RuntimeAnimatorController(std::move(name)) {}

void AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
  const bool taken = std::any_of(parameters_.begin(), parameters_.end(),
                                 [&](const AnimatorControllerParameter& p) { return p.name == parameter.name; });
  if (taken) {
    Log::Warning("AnimatorController '" + Name() + "': parameter '" + parameter.name + "' already exists");
    return;
  }
  parameters_.push_back(std::move(parameter));
  ++version_;
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
  layers_.push_back(AnimatorControllerLayer{std::move(name), defaultWeight, {}, {}, {}});
  ++version_;
  return static_cast<int>(layers_.size()) - 1;
}

// Turns a bad index into a log line and null, so callers only test the pointer. The result points
// into layers_, whose storage AddLayer may move, so it must not be kept across that call.
AnimatorControllerLayer* AnimatorController::LayerAt(int layer, std::string_view caller) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Log::Warning("AnimatorController '" + Name() + "'." + std::string(caller) + ": no layer " +
                 std::to_string(layer));
    return nullptr;
  }
  return &layers_[static_cast<std::size_t>(layer)];
}

void AnimatorController::AddState(int layer, AnimatorState state) {
  if (AnimatorControllerLayer* target = LayerAt(layer, "AddState")) {
    target->states.push_back(std::move(state));
    ++version_;
  }
}

// The name is stored without a check, so it may be set before the state itself is added.
void AnimatorController::SetDefaultState(int layer, std::string stateName) {
  if (AnimatorControllerLayer* target = LayerAt(layer, "SetDefaultState")) {
    target->defaultState = std::move(stateName);
    ++version_;
  }
}

bool AnimatorController::AddTransition(int layer, std::string_view fromState,
                                       AnimatorStateTransition transition) {
  AnimatorControllerLayer* target = LayerAt(layer, "AddTransition");
  if (!target) return false;
  for (AnimatorState& state : target->states) {
    // The first state of that name gets the transition. The destination is not checked here, so it
    // may name a state added later.
    if (state.name == fromState) {
      state.transitions.push_back(std::move(transition));
      ++version_;
      return true;
    }
  }
  Log::Warning("AnimatorController '" + Name() + "'.AddTransition: no state '" + std::string(fromState) + "'");
  return false;
}

bool AnimatorController::AddAnyStateTransition(int layer, AnimatorStateTransition transition) {
  AnimatorControllerLayer* target = LayerAt(layer, "AddAnyStateTransition");
  if (!target) return false;
  target->anyStateTransitions.push_back(std::move(transition));
  ++version_;
  return true;
}

void AnimatorController::AddClip(std::shared_ptr<AnimationClip> clip) {
  if (!clip) {
    Log::Warning("AnimatorController '" + Name() + "'.AddClip: no clip given");
    return;
  }
  for (auto& existing : clips_) {
    // Replacing in place avoids a second entry of the same name, which FindClip would never reach
    // because it stops at the first match.
    if (existing->Name() == clip->Name()) {
      existing = std::move(clip);
      ++version_;
      return;
    }
  }
  clips_.push_back(std::move(clip));
  ++version_;
}

std::shared_ptr<AnimationClip> AnimatorController::FindClip(std::string_view name) const {
  for (const auto& clip : clips_) {
    if (clip->Name() == name) return clip;
  }
  return nullptr;
}

}  // namespace engine
