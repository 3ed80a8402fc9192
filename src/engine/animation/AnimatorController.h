#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorControllerLayer.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {

// A state graph shared by every animator that runs it (all creature models
// share one): parameters, layers of states with their transitions, and the
// clips the states name. Built once when the asset loads; animators bind to
// it again after any change.
class AnimatorController : public RuntimeAnimatorController {
 public:
  explicit AnimatorController(std::string name = {});

  // A second parameter of the same name is refused with a log line.
  void AddParameter(AnimatorControllerParameter parameter);
  const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }

  // Returns the new layer's index.
  int AddLayer(std::string name, float defaultWeight = 1.0f);
  // Adds a state to a layer (its first state is its default unless one is named).
  void AddState(int layer, AnimatorState state);
  void SetDefaultState(int layer, std::string stateName);
  // Adds a transition out of a state of the layer; false (logged) when the layer or state is unknown.
  bool AddTransition(int layer, std::string_view fromState, AnimatorStateTransition transition);
  bool AddAnyStateTransition(int layer, AnimatorStateTransition transition);
  const std::vector<AnimatorControllerLayer>& Layers() const { return layers_; }

  // The clips the states name; one of the same name replaces the old one.
  void AddClip(std::shared_ptr<AnimationClip> clip);
  const std::vector<std::shared_ptr<AnimationClip>>& AnimationClips() const { return clips_; }
  std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;

  const AnimatorController* Graph() const override { return this; }
  std::shared_ptr<AnimationClip> ResolveClip(std::string_view clipName) const override {
    return FindClip(clipName);
  }
  std::uint64_t Version() const override { return version_; }

 private:
  AnimatorControllerLayer* LayerAt(int layer, std::string_view caller);

  std::vector<AnimatorControllerParameter> parameters_;
  std::vector<AnimatorControllerLayer> layers_;
  std::vector<std::shared_ptr<AnimationClip>> clips_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
