#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/TrackBindings.h"
#include "engine/core/NotCopied.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// The scene data of a Animator, copied whole with it.
struct AnimatorSettings {
  std::shared_ptr<RuntimeAnimatorController> controller_;
  float speed_ = 1.0f;
};

// Runs a state graph on its object: game code sets parameters, transitions
// pick the state of each layer, and the states' clips pose the transforms
// below the object and send their events as messages to its components.
//
// Animators advance once a frame after the Update calls (AnimationModule), so
// a parameter set in Update acts in the same frame. Enabling the animator (or
// activating its object) gives a fresh start: parameters at their defaults,
// every layer in its default state at time 0, layer weights at their defaults.
// Parameters can be addressed by name or by StringToHash(name), computed once.
class Animator : public ComponentClone<Animator>, protected AnimatorSettings {
 public:
  Animator() = default;
  // A copy takes the controller and the speed; it starts fresh.
  Animator(const Animator& other);
  ~Animator() override;

  static int StringToHash(std::string_view name);

  const std::shared_ptr<RuntimeAnimatorController>& GetController() const { return controller_; }
  // Binds to the graph and starts fresh.
  void SetController(std::shared_ptr<RuntimeAnimatorController> controller);

  // Unknown parameters and type mismatches are logged once per parameter and
  // ignored; getters then give 0 / false.
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool HasParameter(int id) const { return FindParameter(id) >= 0; }

  // Jumps to the state at once. layer -1 takes the first layer that has it.
  // normalizedTime -infinity keeps the time when the state is already playing
  // and starts at 0 otherwise. An unknown state is logged and ignored.
  void Play(std::string_view stateName, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  void Play(int stateNameHash, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  bool HasState(int layer, int stateNameHash) const;
  // A bad layer is logged and gives an empty info.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  int LayerCount() const { return static_cast<int>(layers_.size()); }
  // Held to 0..1; layer 0 is always applied fully whatever its weight.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  std::string GetLayerName(int layer) const;
  // -1 when there is no such layer.
  int GetLayerIndex(std::string_view layerName) const;

  // Scales every layer's play rate; negative speeds are raised to 0.
  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  // Back to the fresh state (as after enabling).
  void Rebind();
  // One step of deltaTime seconds (the frame step passes the frame's delta).
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParameterValue {
    int hash;
    AnimatorControllerParameterType type;
    float floatValue;
    int intValue;
    bool boolValue;
    std::string name;
  };
  struct BoundCondition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
  };
  struct BoundTransition {
    int destination;
    int firstCondition;
    int conditionCount;
    bool hasExitTime;
    float exitTime;
    float offset;
    bool canTransitionToSelf;
  };
  struct BoundState {
    int nameHash;
    int fullPathHash;
    std::shared_ptr<AnimationClip> clip;
    float speed;
    int firstTransition;
    int transitionCount;
    TrackBindings bindings;
  };
  struct BoundLayer {
    std::string name;
    int firstState;
    int stateCount;
    int defaultState;
    int firstAnyTransition;
    int anyTransitionCount;
    float defaultWeight;
  };
  struct LayerState {
    int state = -1;
    // Seconds played in the state, counting every pass.
    double elapsed = 0.0;
    float weight = 1.0f;
  };
  struct PendingEvent {
    std::shared_ptr<AnimationClip> clip;
    const AnimationEvent* event;
  };

  void Bind();
  bool EnsureBound();
  void ResetState();
  int FindParameter(int hash) const;
  // name is only for the log line (empty when the caller passed a hash).
  ParameterValue* ParameterFor(int hash, std::string_view name, AnimatorControllerParameterType type,
                               const char* caller);
  const ParameterValue* ParameterFor(int hash, std::string_view name, AnimatorControllerParameterType type,
                                     const char* caller) const;
  void WarnOnce(int hash, const std::string& text) const;
  static float StateLength(const BoundState& state);
  bool TransitionReady(const BoundTransition& transition, double normalizedTime) const;
  void TakeTransition(LayerState& layer, const BoundTransition& transition);
  int FindStateInLayer(int layer, int hash) const;

  std::uint64_t boundVersion_ = 0;
  std::vector<ParameterValue> parameters_;
  std::vector<BoundCondition> conditions_;
  std::vector<BoundTransition> transitions_;
  std::vector<BoundState> states_;
  std::vector<BoundLayer> layers_;
  std::vector<LayerState> layerStates_;
  std::vector<PendingEvent> pendingEvents_;
  mutable std::vector<int> warned_;
  // One past this component's place in AnimationModule's list; 0 while unlisted.
  friend class AnimationModule;
  NotCopied<std::size_t> moduleSlot_;
};

}  // namespace engine
